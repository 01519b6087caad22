#include "Connection.h"

#include "DataVersion.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Statement.h>

Q_LOGGING_CATEGORY(lcOtherWriters, "pelmora.database")

Connection::Connection(const std::string& path, int flags)
    : SQLite::Database(path, flags), m_changes(*this), m_searchIndex(*this) {
    m_changes.addRowWatch(&m_searchIndex);
    // What the file holds from now on is compared with this.
    m_seenDataVersion = readDataVersion();
}

Connection::~Connection() {
    m_changes.removeRowWatch(&m_searchIndex);
}

void Connection::setBusyTimeout(int ms) {
    SQLite::Database::setBusyTimeout(ms);
    m_busyTimeoutMs = ms;
}

Connection::WithoutWaiting::WithoutWaiting(Connection& db) : m_db(db) {
    if (m_db.m_busyTimeoutMs > 0)
        m_db.SQLite::Database::setBusyTimeout(0);
}

Connection::WithoutWaiting::~WithoutWaiting() {
    if (m_db.m_busyTimeoutMs <= 0)
        return;
    try {
        m_db.SQLite::Database::setBusyTimeout(m_db.m_busyTimeoutMs);
    } catch (const std::exception& error) {
        qCWarning(lcOtherWriters) << "lock wait not given back:" << error.what();
    }
}

std::int64_t Connection::readDataVersion() noexcept {
    try {
        const WithoutWaiting quick(*this);
        return dataVersionOf(*this);
    } catch (const std::exception&) {
        return -1;
    }
}

bool Connection::lookForOtherWriters() {
    // The search's rows are compared with the file beside the pages reading it again; a
    // comparison that met a lock held too long begins again at each look.
    m_searchIndex.followOtherWriters();
    const std::int64_t version = readDataVersion();
    if (version < 0 || version == m_seenDataVersion)
        return false;
    m_seenDataVersion = version;
    qCDebug(lcOtherWriters) << "another program wrote to the database";
    try {
        m_changes.markAll();
        m_changes.flush();
    } catch (const std::exception& error) {
        // A listener's failure is its own to tell (the pages show what they can).
        qCWarning(lcOtherWriters) << "telling another program's write failed:" << error.what();
    }
    return true;
}

void Connection::contentReplaced() {
    m_searchIndex.forget();
    // The restore's own write through its connection is no other program's.
    m_seenDataVersion = readDataVersion();
    m_changes.markAll();
    m_changes.flush();
}
