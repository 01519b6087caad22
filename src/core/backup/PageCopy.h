#pragma once

#include "WorkProgress.h"

#include <SQLiteCpp/Database.h>
#include <stdexcept>

// Copies one database into another with SQLite's online backup API, a few hundred pages at a
// time, so the source may stay open and in use by this or another program. Waits a few seconds
// for a lock another connection holds. The copy replaces the whole target in one transaction:
// when it fails or is cancelled, the target is as it was. Throws PageCopy::Failure, or
// WorkCancelled when `work` asks it to stop.
namespace PageCopy {

// Why a copy failed: SQLite's reason and its status (SQLITE_FULL for a full disk, SQLITE_BUSY for
// another program's lock).
class Failure : public std::runtime_error {
public:
    Failure(const char* what, int status) : std::runtime_error(what), m_status(status) {}
    int status() const { return m_status; }

private:
    int m_status;
};

// How long a copy waits for a lock, after the wait of the target's own busy timeout.
constexpr int lockWaitMs = 5000;

// `work` is told the pages copied so far and in all, under `stage`, after each step.
void copy(SQLite::Database& from, SQLite::Database& to, const WorkProgress& work = {},
          WorkProgress::Stage stage = WorkProgress::Stage::CopyingPages, int waitMs = lockWaitMs);

} // namespace PageCopy
