/*
 * Recognises a lock by the SQLite code that either exception type carries.
 */
#include "DatabaseLock.h"

#include "PageCopy.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace DatabaseLock {

bool isHeld(const std::exception& error) {
    int code = SQLITE_OK;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error))
        code = sqlite->getErrorCode() & 0xFF;
    else if (const auto* copy = dynamic_cast<const PageCopy::Failure*>(&error))
        code = copy->status() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

} // namespace DatabaseLock
