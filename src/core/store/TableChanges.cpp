#include "TableChanges.h"

#include "TableNames.h"

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

namespace {

// The names of a rowid table's row id (the program's tables call theirs id).
bool namesRowid(const char* column) {
    for (const char* name : {"id", "rowid", "oid", "_rowid_"}) {
        if (sqlite3_stricmp(column, name) == 0)
            return true;
    }
    return false;
}

} // namespace

// Runs inside sqlite3_step: it may only note, never touch the connection.
void TableChanges::rowWritten(void* changes, int, const char*, const char* table, long long rowid) {
    auto* self = static_cast<TableChanges*>(changes);
    self->m_noted.insert(QString::fromUtf8(table));
    for (RowWatch* watch : self->m_rowWatches)
        watch->rowWritten(table, rowid);
}

void TableChanges::rolledBack(void* changes) {
    auto* self = static_cast<TableChanges*>(changes);
    for (RowWatch* watch : self->m_rowWatches)
        watch->rolledBack();
}

// Runs while a statement is prepared, never after: it may only note. A DELETE from a table the row
// watches follow, told to ignore, is still a DELETE of every row it names, only row by row: SQLite's
// shortcut that empties a table without visiting it (and so without calling the update hook) is
// left out. A DROP of a table asks for a DELETE of it right after naming it (and of the schema
// table before): an ignored one would leave the table in place.
int TableChanges::authorize(void* changes, int action, const char* table, const char* column, const char*,
                            const char*) {
    auto* self = static_cast<TableChanges*>(changes);
    const std::string dropped = std::exchange(self->m_dropping, {});
    const auto rewritten = [self](const char* name) {
        if (name) {
            for (RowWatch* watch : self->m_rowWatches)
                watch->tableRewritten(name);
        }
    };
    switch (action) {
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_VTABLE:
        self->m_dropping = table ? table : "";
        rewritten(table);
        return SQLITE_OK;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
        rewritten(table);
        return SQLITE_OK;
    case SQLITE_ALTER_TABLE: // the table is the second argument
        rewritten(column);
        return SQLITE_OK;
    case SQLITE_DELETE:
        return table && table != dropped && self->followed(table) ? SQLITE_IGNORE : SQLITE_OK;
    case SQLITE_UPDATE:
        if (table && column && namesRowid(column))
            rewritten(table);
        return SQLITE_OK;
    default:
        return SQLITE_OK;
    }
}

TableChanges::TableChanges(SQLite::Database& db) : m_db(db) {
    sqlite3_update_hook(m_db.getHandle(), &TableChanges::rowWritten, this);
    sqlite3_rollback_hook(m_db.getHandle(), &TableChanges::rolledBack, this);
    sqlite3_set_authorizer(m_db.getHandle(), &TableChanges::authorize, this);
}

TableChanges::~TableChanges() {
    sqlite3_update_hook(m_db.getHandle(), nullptr, nullptr);
    sqlite3_rollback_hook(m_db.getHandle(), nullptr, nullptr);
    sqlite3_set_authorizer(m_db.getHandle(), nullptr, nullptr);
}

void TableChanges::addRowWatch(RowWatch* watch) {
    if (watch && std::find(m_rowWatches.begin(), m_rowWatches.end(), watch) == m_rowWatches.end())
        m_rowWatches.push_back(watch);
}

void TableChanges::removeRowWatch(RowWatch* watch) {
    m_rowWatches.erase(std::remove(m_rowWatches.begin(), m_rowWatches.end(), watch), m_rowWatches.end());
}

bool TableChanges::followed(const char* table) const {
    return std::any_of(m_rowWatches.begin(), m_rowWatches.end(),
                       [table](const RowWatch* watch) { return watch->follows(table); });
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
