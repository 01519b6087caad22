/*
 * Loads one diary day from two tables, eat and notes, using the same day key for both.
 */
#include "DayRecord.h"

#include "core/store/SqlAccess.h"

DayRecord DayRecord::read(SQLite::Database& db, std::int64_t day) {
    DayRecord record;
    record.day = day;
    const QVariant key = QVariant::fromValue<qint64>(day);
    for (const RowMap& row : Sql::query(db, QStringLiteral("eat"), QStringLiteral("day = ?"), {key},
                                        QStringLiteral("clock,name")))
        record.entries.append(Eat::fromRow(row));
    // Only the first matching row is used; with none, the record keeps its default Notes.
    const QList<RowMap> notes = Sql::query(db, QStringLiteral("notes"), QStringLiteral("day = ?"), {key});
    if (!notes.isEmpty())
        record.notes = Notes::fromRow(notes.first());
    return record;
}
