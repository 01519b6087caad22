/*
 * Reads and writes a day's notes row through Sql and leaves its entries to EntryTable, both on the
 * connection of the same DatabaseFile. Loading a day also writes when the notes row is missing;
 * storing a weight or note tries an update first and inserts a row only if nothing was updated.
 */
#include "DayStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"

#include <QLocale>

Notes DayStore::loadNotes(std::int64_t day) {
    const QList<RowMap> rows = Sql::query(m_file.connection(), QStringLiteral("notes"),
                                          QStringLiteral("day = ?"), {QVariant::fromValue<qint64>(day)});
    return rows.isEmpty() ? Notes() : Notes::fromRow(rows.first());
}

std::int64_t DayStore::insertNotes(const Notes& notes) {
    return Sql::insert(m_file.connection(), QStringLiteral("notes"), notes.toRow(), Sql::Conflict::Ignore);
}

DayEntries DayStore::loadDayEntries(std::int64_t day) {
    DayEntries loaded;
    loaded.notes = loadNotes(day);
    // An unset day is how loadNotes tells that there is no row; the day is filled in before the
    // insert so that the new row and the returned notes both carry it.
    if (!loaded.notes.day) {
        loaded.notes.day = day;
        insertNotes(loaded.notes);
    }
    loaded.entries = m_entries.load(day);
    return loaded;
}

int DayStore::updateNotesWeight(std::int64_t day, double weight) {
    // The shortest form that reads back as the same double, with a point in every locale: 72.5
    // goes in as "72.5".
    return Sql::rawUpdate(
        m_file.connection(), QStringLiteral("update notes SET weight = ? where day = ?"),
        {QString::number(weight, 'g', QLocale::FloatingPointShortest), QString::number(day)});
}

int DayStore::updateNotesNote(std::int64_t day, const QString& note) {
    return Sql::rawUpdate(m_file.connection(), QStringLiteral("update notes SET note = ? where day = ?"),
                          {note, QString::number(day)});
}

void DayStore::storeWeight(std::int64_t day, double weight) {
    // SQLite counts a matched row even if its value stays the same, so storing an equal weight
    // does not lead to an insert.
    if (updateNotesWeight(day, weight) > 0)
        return;
    Notes made;
    made.day = day;
    made.weight = weight;
    insertNotes(made);
}

void DayStore::storeNote(std::int64_t day, const QString& note) {
    if (updateNotesNote(day, note) > 0)
        return;
    Notes made;
    made.day = day;
    made.note = note;
    insertNotes(made);
}

void DayStore::insertEntries(std::int64_t day, const QList<Eat>& entries) {
    Sql::transaction(m_file.connection(), [&] { m_entries.insertAll(day, entries); });
}
