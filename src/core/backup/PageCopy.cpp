#include "PageCopy.h"

#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace PageCopy {

namespace {

constexpr int pagesPerStep = 512;
constexpr int lockPollMs = 25;

} // namespace

void copy(SQLite::Database& from, SQLite::Database& to, const std::function<void(int)>& progress,
          int waitMs) {
    sqlite3_backup* backup = sqlite3_backup_init(to.getHandle(), "main", from.getHandle(), "main");
    if (!backup)
        throw Failure(sqlite3_errmsg(to.getHandle()), sqlite3_errcode(to.getHandle()));
    int status = SQLITE_OK;
    int waited = 0;
    while (true) {
        status = sqlite3_backup_step(backup, pagesPerStep);
        if (status == SQLITE_BUSY || status == SQLITE_LOCKED) {
            if (waited >= waitMs)
                break;
            sqlite3_sleep(lockPollMs);
            waited += lockPollMs;
            continue;
        }
        if (status != SQLITE_OK)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        if (progress && total > 0)
            progress(100 * (total - sqlite3_backup_remaining(backup)) / total);
    }
    sqlite3_backup_finish(backup);
    if (status != SQLITE_DONE)
        throw Failure(sqlite3_errstr(status), status);
    if (progress)
        progress(100);
}

} // namespace PageCopy
