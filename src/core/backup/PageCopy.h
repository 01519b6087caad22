#pragma once

#include <SQLiteCpp/Database.h>
#include <functional>

// Copies one database into another with SQLite's online backup API, a few hundred pages at a
// time, so the source may stay open and in use by this or another program. Waits a few seconds
// for a lock another connection holds. The copy replaces the whole target in one transaction:
// when it fails, the target is as it was. Throws std::runtime_error with SQLite's reason.
namespace PageCopy {

// `progress` (may be empty) gets the share done, 0..100, after each step.
void copy(SQLite::Database& from, SQLite::Database& to, const std::function<void(int)>& progress = {});

} // namespace PageCopy
