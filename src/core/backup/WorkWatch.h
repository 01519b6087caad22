#pragma once

#include "WorkProgress.h"

#include <SQLiteCpp/Database.h>

// While it lives, the statements of `db` answer to `work`: a stop asked ends the running
// statement midway (a check or a copy of rows that takes seconds) with SQLITE_INTERRUPT, and a
// lock another program holds is waited for up to `lockWaitMs` unless a stop is asked first. A
// failure that may be the interrupt is told as WorkCancelled through throwIfStopped.
class WorkWatch {
public:
    WorkWatch(SQLite::Database& db, const WorkProgress& work, int lockWaitMs = 0);
    ~WorkWatch();
    WorkWatch(const WorkWatch&) = delete;
    WorkWatch& operator=(const WorkWatch&) = delete;

    // Throws WorkCancelled when a stop was asked.
    static void throwIfStopped(const WorkProgress& work);

private:
    static int stopAsked(void* watch);
    static int lockBusy(void* watch, int attempts);

    SQLite::Database& m_db;
    const WorkProgress& m_work;
    int m_lockWaitMs;
    int m_waitedMs = 0;
};
