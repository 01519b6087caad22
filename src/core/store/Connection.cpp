#include "Connection.h"

#include "core/backup/PageCopy.h"

Connection::Connection(const std::string& path, int flags)
    : SQLite::Database(path, flags), m_changes(*this), m_searchIndex(std::in_place, *this) {}

void Connection::replaceContent(SQLite::Database& from, int lockWaitMs) {
    PageCopy::copy(from, *this, {}, lockWaitMs);
    // The copy changes neither this connection's change count nor its data_version.
    m_searchIndex.emplace(*this);
    m_changes.markAll();
    m_changes.flush();
}
