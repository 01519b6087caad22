/*
 * Steps through a select over an entry table and builds an Eat from the current row by column
 * number. entry() first checks stored types and ranges; a row that fails a check is fetched again
 * by rowid and goes to EntryRow::read. The numbers used in entry() follow the column lists in
 * entrySelect, so both must change together. next() has to return true before entry() is called.
 */
#include "EntryRows.h"

#include "EntryRow.h"
#include "SqlAccess.h"
#include "core/app/AmountLimit.h"
#include "core/app/NameCap.h"

#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace {

// Called while the constructor sets its members, so a table lacking a range for one of these
// columns throws before any row is read.
ValueRanges::Range entryRange(const QString& table, const char* column) {
    const std::optional<ValueRanges::Range> range = ValueRanges::of(table, QLatin1String(column));
    if (!range)
        throw std::invalid_argument("not a table of entries: " + table.toStdString());
    return *range;
}

QString entrySelect(const QString& table, const char* rest, EntryRows::Part part) {
    // The name becomes part of the SQL text, where no parameter can stand, so it is checked before
    // the text is built.
    Sql::checkTable(table);
    // The rowid first: a row that is not taken at once is read again whole by it.
    const QLatin1String columns =
        part == EntryRows::Part::Energy
            ? QLatin1String("rowid, day, weight, calo")
            : QLatin1String("rowid, id, day, clock, weight, name, prote, fat, carb, calo");
    return QStringLiteral("select %1 from %2 %3").arg(columns, table, QLatin1String(rest));
}

} // namespace

EntryRows::EntryRows(SQLite::Database& db, const QString& table, const char* rest, Part part)
    : m_db(db), m_table(table), m_part(part), m_rows(db, entrySelect(table, rest, part)),
      m_slot(entryRange(table, "clock")), m_weight(entryRange(table, "weight")),
      m_prote(entryRange(table, "prote")), m_fat(entryRange(table, "fat")), m_carb(entryRange(table, "carb")),
      m_calo(entryRange(table, "calo")) {}

bool EntryRows::soundNumber(int column, const ValueRanges::Range& range, double& value) const {
    // The type first: once read as a number, SQLite may tell the converted type.
    const int type = m_rows.type(column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return false;
    // Written before the range is tested: after a false, value may hold the rejected number, which
    // entry() discards with its half-filled Eat.
    value = m_rows.number(column);
    return std::fabs(value) <= AmountLimit::largest && range.holds(value);
}

Eat EntryRows::entry() const {
    Eat entry;
    if (m_part == Part::Energy) {
        if (m_rows.type(1) == SQLITE_INTEGER && soundNumber(2, m_weight, entry.weight) &&
            soundNumber(3, m_calo, entry.calo)) {
            entry.day = m_rows.integer(1);
            return entry;
        }
        return readWhole();
    }
    // A null id or a day kept as text fails here and takes the slower path.
    if (m_rows.type(1) == SQLITE_INTEGER && m_rows.type(2) == SQLITE_INTEGER &&
        m_rows.type(3) == SQLITE_INTEGER && m_rows.type(5) == SQLITE_TEXT) {
        entry.clock = m_rows.integer(3);
        // UTF-8 never takes fewer bytes than UTF-16 units: a name within the cap in bytes is within it.
        if (m_slot.holds(static_cast<double>(entry.clock)) && soundNumber(4, m_weight, entry.weight) &&
            soundNumber(6, m_prote, entry.prote) && soundNumber(7, m_fat, entry.fat) &&
            soundNumber(8, m_carb, entry.carb) && soundNumber(9, m_calo, entry.calo) &&
            m_rows.bytes(5) <= NameCap::longest) {
            entry.id = m_rows.integer(1);
            entry.day = m_rows.integer(2);
            entry.name = m_rows.text(5);
            return entry;
        }
    }
    return readWhole();
}

Eat EntryRows::readWhole() const {
    const QList<RowMap> rows =
        Sql::rawQuery(m_db, QStringLiteral("select * from %1 where rowid = ?").arg(m_table),
                      {QVariant::fromValue<qint64>(m_rows.integer(0))});
    // A row deleted since the select stepped onto it gives a default Eat without an id, not an
    // error.
    return rows.isEmpty() ? Eat() : EntryRow::read(rows.first(), m_table);
}
