#pragma once

#include <SQLiteCpp/Database.h>
#include <functional>
#include <stdexcept>

// Copies one database into another with SQLite's online backup API, a few hundred pages at a
// time, so the source may stay open and in use by this or another program. Waits a few seconds
// for a lock another connection holds. The copy replaces the whole target in one transaction:
// when it fails, the target is as it was. Throws PageCopy::Failure.
namespace PageCopy {

// Why a copy failed: SQLite's reason and its status (SQLITE_FULL for a full disk).
class Failure : public std::runtime_error {
public:
    Failure(const char* what, int status) : std::runtime_error(what), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

// How long a copy waits for a lock, after the wait of the target's own busy timeout.
constexpr int lockWaitMs = 5000;

// `progress` (may be empty) gets the share done, 0..100, after each step.
void copy(SQLite::Database& from, SQLite::Database& to, const std::function<void(int)>& progress = {},
          int waitMs = lockWaitMs);

} // namespace PageCopy
