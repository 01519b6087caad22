#include "BulkWriteJournal.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Database.h>
#include <exception>

Q_LOGGING_CATEGORY(lcBulkJournal, "pelmora.database.bulk")

namespace {

bool logsAhead(SQLite::Database& db) {
    return db.execAndGet("PRAGMA journal_mode").getString() == "wal";
}

} // namespace

BulkWriteJournal::BulkWriteJournal(SQLite::Database& db) : m_db(db) {
    try {
        if (logsAhead(db))
            return;
        m_changed = db.execAndGet("PRAGMA journal_mode = WAL").getString() == "wal";
        if (m_changed) {
            db.exec("PRAGMA synchronous = NORMAL");
            // The log is written into the file every 40 MB rather than every 4 MB: fewer waits
            // for the disk, and still a bounded log on a very large import.
            db.exec("PRAGMA wal_autocheckpoint = 10000");
        }
    } catch (const std::exception& error) {
        qCWarning(lcBulkJournal) << "keeping the rollback journal:" << error.what();
    }
}

BulkWriteJournal::~BulkWriteJournal() {
    if (!m_changed)
        return;
    try {
        m_db.exec("PRAGMA synchronous = FULL");
    } catch (const std::exception& error) {
        qCWarning(lcBulkJournal) << "synchronous not restored:" << error.what();
    }
    restoreRollbackJournal(m_db);
}

void BulkWriteJournal::restoreRollbackJournal(SQLite::Database& db) {
    try {
        if (logsAhead(db))
            db.exec("PRAGMA journal_mode = DELETE");
    } catch (const std::exception& error) {
        // Still a sound file: the log is kept beside it until the next start brings it back.
        qCWarning(lcBulkJournal) << "the write-ahead log stays for now:" << error.what();
    }
}
