/*
 * Collects, for each watched connection, the names of tables written and passes them to one
 * listener when no transaction or Hold is open. SQLite's update hook and mark() fill the set, and
 * flush() empties it. A Hold only raises a counter that flush() respects, and its end tries the
 * flush again.
 */
#include "TableChanges.h"

#include "TableNames.h"

#include <SQLiteCpp/Database.h>
#include <memory>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>

namespace TableChanges {

namespace {

struct Watch {
    Listener listener;
    QSet<QString> noted;
    int holds = 0;
};

// One watch per open connection; the program's connections all live on the GUI thread.
std::unordered_map<sqlite3*, std::unique_ptr<Watch>>& watches() {
    // The hook keeps a raw pointer to its Watch, so each one lives on the heap, where a rehash of
    // the map cannot move it.
    static std::unordered_map<sqlite3*, std::unique_ptr<Watch>> all;
    return all;
}

Watch* watchOf(SQLite::Database& db) {
    auto found = watches().find(db.getHandle());
    return found == watches().end() ? nullptr : found->second.get();
}

// Runs inside sqlite3_step: it may only note, never touch the connection.
void rowWritten(void* watch, int, const char*, const char* table, sqlite3_int64) {
    static_cast<Watch*>(watch)->noted.insert(QString::fromUtf8(table));
}

} // namespace

void watch(SQLite::Database& db, Listener listener) {
    auto& slot = watches()[db.getHandle()];
    if (!slot)
        slot = std::make_unique<Watch>();
    // An existing Watch keeps its noted names and open holds; only the listener changes.
    slot->listener = std::move(listener);
    sqlite3_update_hook(db.getHandle(), &rowWritten, slot.get());
}

void unwatch(SQLite::Database& db) {
    // The hook goes first, as it still points at the Watch erased next.
    sqlite3_update_hook(db.getHandle(), nullptr, nullptr);
    watches().erase(db.getHandle());
}

void flush(SQLite::Database& db) {
    Watch* watch = watchOf(db);
    if (!watch || watch->noted.isEmpty() || watch->holds > 0 || !sqlite3_get_autocommit(db.getHandle()))
        return;
    // The set is emptied before the call, so tables written by the listener itself start a new set
    // and are not lost.
    const QSet<QString> tables = std::exchange(watch->noted, {});
    if (watch->listener)
        watch->listener(tables);
}

void mark(SQLite::Database& db, const QString& table) {
    if (Watch* watch = watchOf(db))
        watch->noted.insert(table);
}

void markAll(SQLite::Database& db) {
    if (Watch* watch = watchOf(db)) {
        for (const QString& table : TableNames::all())
            watch->noted.insert(table);
    }
}

Hold::Hold(SQLite::Database& db) : m_db(db) {
    if (Watch* watch = watchOf(m_db))
        ++watch->holds;
}

Hold::~Hold() {
    if (Watch* watch = watchOf(m_db)) {
        --watch->holds;
        try {
            flush(m_db);
        } catch (...) {
            // A listener's failure is its own to tell; a destructor never throws.
        }
    }
}

} // namespace TableChanges
