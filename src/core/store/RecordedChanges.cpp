/*
 * Captures a stretch of writes as an SQLite changeset and applies it later, inverted for undo or
 * as recorded for redo. A Recording keeps a session open on the connection until finish() turns it
 * into the changeset bytes. Both directions end in apply(), which writes all of the changes or
 * none. Where a row is not as expected, SQLite calls onConflict(), which lets a difference in
 * recomputed columns be written over and aborts on anything else.
 */
#include "RecordedChanges.h"

#include "Connection.h"
#include "SqlAccess.h"
#include "TableChanges.h"

#include <QSet>
#include <QString>

#include <SQLiteCpp/Exception.h>
#include <cstring>
#include <sqlite3.h>

namespace {

// Columns the program writes again by itself from other rows: a ration's totals texts and a
// recipe's values per 100 g, stored again whenever its page shows the ingredients. A row that
// differs from what a step left only there is still the step's row.
struct Recomputed {
    const char* table;
    std::initializer_list<const char*> columns;
};
// apply() matches these names against the schema; one that matches no column is passed over
// silently, and its differences then count as conflicts.
const Recomputed recomputedColumns[] = {{"name2", {"calo", "ratio"}},
                                        {"name4", {"prote", "fat", "carb", "calo"}}};

// What a conflict handler needs while a changeset is applied.
struct Applying {
    // By table: the positions of its recomputed columns, read from the file's own schema.
    QHash<QString, QSet<int>> recomputed;
    // Tells a refusal by onConflict() from a failed write, since SQLite returns an error code for
    // both.
    bool refused = false;
};

bool sameValue(sqlite3_value* a, sqlite3_value* b) {
    if (!a || !b)
        return a == b;
    const int type = sqlite3_value_type(a);
    // Kinds must agree before values do: integer 1 and real 1.0 are different.
    if (type != sqlite3_value_type(b))
        return false;
    switch (type) {
    case SQLITE_NULL:
        return true;
    case SQLITE_INTEGER:
        return sqlite3_value_int64(a) == sqlite3_value_int64(b);
    case SQLITE_FLOAT:
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    default: {
        const void* bytesA = sqlite3_value_blob(a);
        const void* bytesB = sqlite3_value_blob(b);
        // Asked for after the blob pointers, because fetching a blob can convert the value and
        // change its byte count.
        const int size = sqlite3_value_bytes(a);
        // An empty value may have a null pointer, which must not reach memcmp.
        return size == sqlite3_value_bytes(b) && (size == 0 || std::memcmp(bytesA, bytesB, size) == 0);
    }
    }
}

// Whether the row found differs from the one expected only in recomputed columns.
bool differsOnlyInRecomputed(const Applying& applying, int kind, sqlite3_changeset_iter* change) {
    const char* table = nullptr;
    int columns = 0;
    int op = 0;
    if (sqlite3changeset_op(change, &table, &columns, &op, nullptr) != SQLITE_OK)
        return false;
    // A table without recomputed columns gives an empty set, and any difference in it is a real
    // conflict.
    const QSet<int> lenient = applying.recomputed.value(QString::fromUtf8(table));
    if (lenient.isEmpty())
        return false;
    for (int column = 0; column < columns; ++column) {
        if (lenient.contains(column))
            continue;
        sqlite3_value* expected = nullptr;
        // A row to insert is expected whole; one to change or delete as it was left.
        const int got = kind == SQLITE_CHANGESET_CONFLICT ? sqlite3changeset_new(change, column, &expected)
                                                          : sqlite3changeset_old(change, column, &expected);
        if (got != SQLITE_OK)
            return false;
        if (!expected)
            continue; // a column the change does not touch
        // SQLite offers the conflicting row only for the DATA and CONFLICT kinds, so onConflict()
        // checks the kind before calling this function.
        sqlite3_value* found = nullptr;
        if (sqlite3changeset_conflict(change, column, &found) != SQLITE_OK || !sameValue(expected, found))
            return false;
    }
    return true;
}

int onConflict(void* context, int kind, sqlite3_changeset_iter* change) {
    auto& applying = *static_cast<Applying*>(context);
    // If only calo of a name4 row moved from 250 to 260 since the step, the row is replaced; if a
    // name the step also changed now differs, the whole apply is aborted. SQLite accepts REPLACE
    // for these two kinds only.
    if ((kind == SQLITE_CHANGESET_DATA || kind == SQLITE_CHANGESET_CONFLICT) &&
        differsOnlyInRecomputed(applying, kind, change))
        return SQLITE_CHANGESET_REPLACE;
    applying.refused = true;
    return SQLITE_CHANGESET_ABORT;
}

// Takes ownership of a buffer SQLite allocated: the bytes are copied and the original is freed, so
// the caller must not use it again.
QByteArray takeBuffer(int size, void* bytes) {
    QByteArray copy(static_cast<const char*>(bytes), size);
    sqlite3_free(bytes);
    return copy;
}

} // namespace

RecordedChanges::Recording::Recording(Connection& db) {
    sqlite3* handle = db.getHandle();
    int result = sqlite3session_create(handle, "main", &m_session);
    // A null table name records changes to all tables, not just one.
    if (result == SQLITE_OK)
        result = sqlite3session_attach(m_session, nullptr);
    if (result != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the session is released here.
        if (m_session)
            sqlite3session_delete(m_session);
        throw SQLite::Exception(handle, result);
    }
}

RecordedChanges::Recording::~Recording() {
    if (m_session)
        sqlite3session_delete(m_session);
}

RecordedChanges RecordedChanges::Recording::finish() {
    int size = 0;
    void* bytes = nullptr;
    const int result = sqlite3session_changeset(m_session, &size, &bytes);
    // Released before the result is checked, so a failure does not leak it; the null left behind
    // keeps the destructor from deleting it twice. finish() is therefore good for one call.
    sqlite3session_delete(std::exchange(m_session, nullptr));
    if (result != SQLITE_OK)
        throw SQLite::Exception("the changes could not be read", result);
    RecordedChanges changes;
    changes.m_changeset = takeBuffer(size, bytes);
    return changes;
}

bool RecordedChanges::undo(Connection& db) const {
    if (isEmpty())
        return true;
    int size = 0;
    void* bytes = nullptr;
    // Inverting turns inserts into deletes and the reverse, and swaps the old and new values of
    // updates.
    const int result = sqlite3changeset_invert(static_cast<int>(m_changeset.size()),
                                               const_cast<char*>(m_changeset.constData()), &size, &bytes);
    if (result != SQLITE_OK)
        throw SQLite::Exception("the changes could not be reversed", result);
    return apply(db, takeBuffer(size, bytes));
}

bool RecordedChanges::redo(Connection& db) const {
    // With nothing recorded there is nothing to conflict, which counts as success.
    return isEmpty() || apply(db, m_changeset);
}

RecordedChanges RecordedChanges::followedBy(const RecordedChanges& later) const {
    if (isEmpty())
        return later;
    if (later.isEmpty())
        return *this;
    int size = 0;
    void* bytes = nullptr;
    // Order matters: `later` must have been recorded after these changes. A row inserted here and
    // deleted there drops out of the result.
    const int result = sqlite3changeset_concat(
        static_cast<int>(m_changeset.size()), const_cast<char*>(m_changeset.constData()),
        static_cast<int>(later.m_changeset.size()), const_cast<char*>(later.m_changeset.constData()), &size,
        &bytes);
    if (result != SQLITE_OK)
        throw SQLite::Exception("the changes could not be joined", result);
    RecordedChanges joined;
    joined.m_changeset = takeBuffer(size, bytes);
    return joined;
}

bool RecordedChanges::apply(Connection& db, const QByteArray& changeset) const {
    Applying applying;
    for (const Recomputed& table : recomputedColumns) {
        // cid is the column's zero-based position, the same index the changeset functions use in
        // differsOnlyInRecomputed().
        const QList<RowMap> columns =
            Sql::rawQuery(db, QStringLiteral("SELECT cid, name FROM pragma_table_info(?)"),
                          {QString::fromLatin1(table.table)});
        for (const RowMap& column : columns) {
            for (const char* name : table.columns) {
                if (column.value(QStringLiteral("name")).toString() == QLatin1String(name))
                    applying.recomputed[QString::fromLatin1(table.table)].insert(
                        column.value(QStringLiteral("cid")).toInt());
            }
        }
    }
    // Told once, when every row is in: the pages read the whole of it.
    const TableChanges::Hold held(db.changes());
    const int result =
        sqlite3changeset_apply(db.getHandle(), static_cast<int>(changeset.size()),
                               const_cast<char*>(changeset.constData()), nullptr, &onConflict, &applying);
    // Checked before the result: an aborted apply also returns an error code, which would
    // otherwise be thrown instead of reported as false.
    if (applying.refused)
        return false;
    if (result != SQLITE_OK)
        throw SQLite::Exception(db.getHandle(), result);
    return true;
}
