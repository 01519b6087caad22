#include "Connection.h"

Connection::Connection(const std::string& path, int flags)
    : SQLite::Database(path, flags), m_changes(*this), m_searchIndex(std::in_place, *this) {}

void Connection::contentReplaced() {
    m_searchIndex.emplace(*this);
    m_changes.markAll();
    m_changes.flush();
}
