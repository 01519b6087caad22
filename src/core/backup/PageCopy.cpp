#include "PageCopy.h"

#include <sqlite3.h>
#include <string>

namespace PageCopy {

namespace {

constexpr int pagesPerStep = 512;
constexpr int lockPollMs = 25;
// A source written by another connection between steps makes the copy start again; after this
// many new starts the rest goes in one step, holding the source's lock until it is done.
constexpr int restartsBeforeOneStep = 2;

} // namespace

void copy(SQLite::Database& from, SQLite::Database& to, const WorkProgress& work, WorkProgress::Stage stage,
          int waitMs) {
    sqlite3_backup* backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
    if (!backup)
        throw Failure(sqlite3_errmsg(to.getHandle()), sqlite3_errcode(to.getHandle()));
    int status = SQLITE_OK;
    int waited = 0;
    int restarts = 0;
    int lastRemaining = -1;
    bool cancelled = false;
    while (true) {
        if (work.stopAsked()) {
            cancelled = true;
            break;
        }
        status = sqlite3_backup_step(backup, restarts >= restartsBeforeOneStep ? -1 : pagesPerStep);
        if (status == SQLITE_BUSY || status == SQLITE_LOCKED) {
            if (waited >= waitMs)
                break;
            if (waited == 0)
                work.tell(WorkProgress::Stage::WaitingForLock, waited, waitMs);
            sqlite3_sleep(lockPollMs);
            waited += lockPollMs;
            continue;
        }
        if (status != SQLITE_OK)
            break;
        const int pages = sqlite3_backup_pagecount(backup);
        const int remaining = sqlite3_backup_remaining(backup);
        if (lastRemaining >= 0 && remaining > lastRemaining)
            ++restarts;
        lastRemaining = remaining;
        work.tell(stage, pages - remaining, pages);
    }
    const int total = sqlite3_backup_pagecount(backup);
    // Finishing before the end rolls the target back.
    sqlite3_backup_finish(backup);
    if (cancelled)
        throw WorkCancelled();
    if (status != SQLITE_DONE)
        throw Failure(sqlite3_errstr(status), status);
    work.tell(stage, total, total);
}

} // namespace PageCopy
