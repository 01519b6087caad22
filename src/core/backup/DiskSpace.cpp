/*
 * Recognises a full disk by the SQLite status an exception carries, or by the free space
 * QStorageInfo reports.
 */
#include "DiskSpace.h"

#include "PageCopy.h"

#include <QStorageInfo>

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace DiskSpace {

bool isFull(const std::exception& error) {
    // The mask leaves the primary code: SQLITE_IOERR_WRITE, 778, becomes 10, not SQLITE_FULL's 13.
    if (const auto* sqlite = dynamic_cast<const SQLite::Exception*>(&error))
        return (sqlite->getErrorCode() & 0xFF) == SQLITE_FULL;
    if (const auto* copy = dynamic_cast<const PageCopy::Failure*>(&error))
        return (copy->status() & 0xFF) == SQLITE_FULL;
    return false;
}

bool lacks(const QString& folder, qint64 needed) {
    const QStorageInfo storage(folder);
    // False when the space is unknown, or exactly `needed`.
    return storage.isValid() && storage.bytesAvailable() < needed;
}

qint64 freeBytes(const QString& folder) {
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

} // namespace DiskSpace
