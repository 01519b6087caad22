/*
 * Ties a WorkProgress to an SQLite connection for the lifetime of one object: the constructor
 * registers static callbacks with `this` as their context, and the destructor unregisters them.
 * SQLite calls them from inside a running statement, which the first can end and the second can
 * keep waiting. The work is held by reference, so it must outlive the object.
 */
#include "WorkWatch.h"

#include <sqlite3.h>

namespace {

// Asked every so many steps of a statement's program: often enough to stop at once, rarely
// enough not to show.
constexpr int stepsBetweenAsks = 20000;
constexpr int busyPollMs = 25;

} // namespace

WorkWatch::WorkWatch(SQLite::Database& db, const WorkProgress& work, int lockWaitMs)
    : m_db(db), m_work(work), m_lockWaitMs(lockWaitMs) {
    if (m_work.cancelled)
        sqlite3_progress_handler(m_db.getHandle(), stepsBetweenAsks, &WorkWatch::stopAsked, this);
    sqlite3_busy_handler(m_db.getHandle(), &WorkWatch::lockBusy, this);
}

WorkWatch::~WorkWatch() {
    sqlite3_progress_handler(m_db.getHandle(), 0, nullptr, nullptr);
    sqlite3_busy_handler(m_db.getHandle(), nullptr, nullptr);
}

int WorkWatch::stopAsked(void* watch) {
    return static_cast<WorkWatch*>(watch)->m_work.stopAsked() ? 1 : 0;
}

int WorkWatch::lockBusy(void* watch, int attempts) {
    auto* self = static_cast<WorkWatch*>(watch);
    // With m_lockWaitMs at 60 the sleeps add up to 25, 50 and 75, and the fourth call gives up; at
    // 0 the first call does.
    if (self->m_waitedMs >= self->m_lockWaitMs || self->m_work.stopAsked())
        return 0;
    if (attempts == 0)
        self->m_work.tell(WorkProgress::Stage::WaitingForLock, self->m_waitedMs, self->m_lockWaitMs);
    sqlite3_sleep(busyPollMs);
    self->m_waitedMs += busyPollMs;
    return 1;
}

void WorkWatch::throwIfStopped(const WorkProgress& work) {
    if (work.stopAsked())
        throw WorkCancelled();
}
