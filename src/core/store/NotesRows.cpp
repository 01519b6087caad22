/*
 * Reads day and weight straight from the statement's columns, and falls back to Notes::fromRow on
 * the full row when either value is not plainly good.
 */
#include "NotesRows.h"

#include "SqlAccess.h"
#include "core/app/AmountLimit.h"

#include <cmath>
#include <sqlite3.h>

NotesRows::NotesRows(SQLite::Database& db, const char* rest)
    : m_db(db), m_rows(db, QStringLiteral("select rowid, day, weight from notes ") + QLatin1String(rest)),
      m_weight(*ValueRanges::of(QStringLiteral("notes"), QStringLiteral("weight"))) {}

Notes NotesRows::notes() const {
    const int weightType = m_rows.type(2);
    // A null or text value in either column takes the slow way below.
    if (m_rows.type(1) == SQLITE_INTEGER && (weightType == SQLITE_INTEGER || weightType == SQLITE_FLOAT)) {
        Notes notes;
        notes.weight = m_rows.number(2);
        if (std::fabs(notes.weight) <= AmountLimit::largest && m_weight.holds(notes.weight)) {
            // Only day and weight are set on this path; water and note keep their defaults.
            notes.day = m_rows.integer(1);
            return notes;
        }
    }
    const QList<RowMap> rows = Sql::rawQuery(m_db, QStringLiteral("select * from notes where rowid = ?"),
                                             {QVariant::fromValue<qint64>(m_rows.integer(0))});
    // No row under that rowid gives default Notes, without a day.
    return rows.isEmpty() ? Notes() : Notes::fromRow(rows.first());
}
