/*
 * Hands the table's name, conditions and rows to the Sql helpers and keeps no entries itself. The
 * connection is asked of the DatabaseFile at each statement, not stored.
 */
#include "EntryTable.h"

#include "DatabaseFile.h"
#include "EntryRow.h"
#include "SqlAccess.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEntryTable, "pelmora.store")

Connection& EntryTable::db() const {
    return m_file.connection();
}

QList<Eat> EntryTable::load(std::int64_t owner) const {
    // Bound as text, as the day is everywhere: the column's INTEGER affinity compares it as a number.
    const QList<RowMap> rows = Sql::query(db(), m_table, QStringLiteral("day = ?"), {QString::number(owner)},
                                          QStringLiteral("clock,name"));
    // Each row gives one entry, damaged ones too; entries equal in slot and name have no set
    // order.
    QList<Eat> entries;
    entries.reserve(rows.size());
    for (const RowMap& row : rows)
        entries.append(EntryRow::read(row, m_table));
    return entries;
}

void EntryTable::save(const Eat& entry) {
    Sql::insert(db(), m_table, entry.toRow(), Sql::Conflict::Replace);
}

void EntryTable::remove(std::int64_t id) {
    qCDebug(lcEntryTable) << m_table;
    Sql::remove(db(), m_table, QStringLiteral("id = ?"), {QVariant::fromValue<qint64>(id)});
}

int EntryTable::removeOwned(std::int64_t owner) {
    return Sql::remove(db(), m_table, QStringLiteral("day = ?"), {QVariant::fromValue<qint64>(owner)});
}

void EntryTable::insertAll(std::int64_t owner, const QList<Eat>& entries) {
    QList<RowMap> rows;
    rows.reserve(entries.size());
    // Works on copies, so the caller's entries keep their ids and days.
    for (Eat entry : entries) {
        // With its id kept, entry 12 of ration 3 copied to ration 5 would replace row 12 and
        // vanish from ration 3.
        entry.id.reset();
        entry.day = owner;
        rows.append(entry.toRow());
    }
    Sql::insertAll(db(), m_table, rows, Sql::Conflict::Replace);
}
