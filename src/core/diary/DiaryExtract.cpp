#include "DiaryExtract.h"

#include "core/nutrition/Portion.h"
#include "core/profile/CalorieLimit.h"
#include "core/store/EntryRows.h"
#include "core/store/Notes.h"
#include "core/store/Profile.h"
#include "core/store/SqlAccess.h"

#include <SQLiteCpp/Statement.h>

namespace {

// The limit the profile screen shows: the first profile row's, recomputed when it follows the
// profile. A diary without a profile row has none.
double limitInForce(SQLite::Database& db) {
    const QList<RowMap> rows = Sql::rawQuery(db, QStringLiteral("select * from profile limit 1"));
    if (rows.isEmpty())
        return 0;
    return static_cast<double>(CalorieLimit::effectiveLimit(Profile::fromRow(rows.first())));
}

} // namespace

DiaryExtract DiaryExtract::read(SQLite::Database& db, DayRange range) {
    DiaryExtract extract;
    extract.range = range;
    extract.limit = limitInForce(db);
    const QVariantList bounds = {QVariant::fromValue<qint64>(range.first),
                                 QVariant::fromValue<qint64>(range.last)};

    QList<DiaryDay> days; // the days with entries, in order
    EntryRows rows(db, QStringLiteral("eat"), "where day between ? and ? order by day, clock, name, id");
    rows.bind(1, range.first);
    rows.bind(2, range.last);
    while (rows.next()) {
        Eat entry = rows.entry();
        if (days.isEmpty() || days.constLast().day != entry.day) {
            days.append(DiaryDay());
            days.last().day = entry.day;
        }
        DiaryDay& day = days.last();
        const Portion portion = Portion::of(entry);
        day.weight += portion.weight;
        day.prote += portion.protein;
        day.fat += portion.fat;
        day.carb += portion.carb;
        day.calo += portion.kcal;
        extract.entries.append(std::move(entry));
    }

    // The notes merged in by day; an empty notes row (the diary makes one for every day it shows)
    // adds no day.
    qsizetype next = 0;
    for (const RowMap& row : Sql::rawQuery(
             db, QStringLiteral("select * from notes where day between ? and ? order by day"), bounds)) {
        const Notes notes = Notes::fromRow(row);
        const std::int64_t day = notes.day.value_or(0);
        while (next < days.size() && days.at(next).day < day)
            extract.days.append(days.at(next++));
        const bool hasEntries = next < days.size() && days.at(next).day == day;
        if (!hasEntries && notes.weight == 0 && notes.note.isEmpty())
            continue;
        DiaryDay merged = hasEntries ? days.at(next++) : DiaryDay();
        merged.day = day;
        merged.bodyWeight = notes.weight;
        merged.note = notes.note;
        extract.days.append(merged);
    }
    while (next < days.size())
        extract.days.append(days.at(next++));
    return extract;
}

std::optional<DayRange> DiaryExtract::entryDays(SQLite::Database& db) {
    // A day stored as text (by another program) would sort after every number.
    SQLite::Statement query(db, "select min(day), max(day) from eat where typeof(day) = 'integer'");
    if (!query.executeStep() || query.getColumn(0).isNull())
        return std::nullopt;
    return DayRange{query.getColumn(0).getInt64(), query.getColumn(1).getInt64()};
}
