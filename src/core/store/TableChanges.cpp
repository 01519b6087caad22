#include "TableChanges.h"

#include "TableNames.h"

#include <SQLiteCpp/Database.h>
#include <sqlite3.h>
#include <utility>

namespace {

// Runs inside sqlite3_step: it may only note, never touch the connection.
void rowWritten(void* changes, int, const char*, const char* table, sqlite3_int64) {
    static_cast<TableChanges*>(changes)->mark(QString::fromUtf8(table));
}

} // namespace

TableChanges::TableChanges(SQLite::Database& db) : m_db(db) {
    sqlite3_update_hook(m_db.getHandle(), &rowWritten, this);
}

TableChanges::~TableChanges() {
    sqlite3_update_hook(m_db.getHandle(), nullptr, nullptr);
}

void TableChanges::flush() {
    if (m_noted.isEmpty() || m_holds > 0 || !sqlite3_get_autocommit(m_db.getHandle()))
        return;
    const QSet<QString> tables = std::exchange(m_noted, {});
    if (m_listener)
        m_listener(tables);
}

void TableChanges::mark(const QString& table) {
    m_noted.insert(table);
}

void TableChanges::markAll() {
    for (const QString& table : TableNames::all())
        m_noted.insert(table);
}

TableChanges::Hold::Hold(TableChanges& changes) : m_changes(changes) {
    ++m_changes.m_holds;
}

TableChanges::Hold::~Hold() {
    --m_changes.m_holds;
    try {
        m_changes.flush();
    } catch (...) {
        // A listener's failure is its own to tell; a destructor never throws.
    }
}
