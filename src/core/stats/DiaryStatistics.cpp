#include "DiaryStatistics.h"

#include "core/app/Numbers.h"
#include "core/nutrition/Portion.h"
#include "core/store/EntryRows.h"
#include "core/store/NotesRows.h"
#include "core/store/ValueRanges.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>

namespace {

// Adds `kcal` to the day, keeping the days in order.
void addToDay(QList<DayCalories>& days, std::int64_t day, double kcal) {
    if (days.isEmpty() || days.last().day < day) {
        days.append({day, kcal});
        return;
    }
    auto at = std::lower_bound(days.begin(), days.end(), day,
                               [](const DayCalories& d, std::int64_t wanted) { return d.day < wanted; });
    if (at != days.end() && at->day == day)
        at->kcal += kcal;
    else
        days.insert(at, {day, kcal});
}

QList<DayCalories> dailyCalories(SQLite::Database& db, const DayRange& range) {
    // The index on eat(day) limits the read to the range. Each entry's day, weight and kcal are
    // read as its day shows them: a damaged one counts as it reads there, and its row is told.
    EntryRows entries(db, QStringLiteral("eat"), "where day between ? and ? order by day",
                      EntryRows::Part::Energy);
    entries.bind(1, range.first);
    entries.bind(2, range.last);
    QList<DayCalories> days;
    while (entries.next()) {
        const Eat entry = entries.entry();
        // A day that does not read (a fraction) is 0: the entry stands on no day of the range.
        if (range.contains(entry.day))
            addToDay(days, entry.day, Portion::of(entry).kcal);
    }
    return days;
}

// Every weighing up to the end of the range: the trend at the start of the range depends on the
// weights before it. A weight that does not read, or is out of range, is no weighing.
QList<WeightPoint> weighings(SQLite::Database& db, std::int64_t lastDay) {
    NotesRows rows(db, "where day <= ? order by day");
    rows.bind(1, lastDay);
    QList<WeightPoint> points;
    while (rows.next()) {
        const Notes notes = rows.notes();
        if (notes.weight > 0)
            points.append({notes.day.value_or(0), notes.weight, 0});
    }
    return points;
}

} // namespace

std::optional<std::int64_t> DiaryStatistics::firstDiaryDay(SQLite::Database& db) {
    // A day that is no whole number stands on no day; a weight reads as a weighing as in weighings().
    SQLite::Statement query(db,
                            "select min(day) from (select min(day) as day from eat "
                            "where day = cast(day as integer) union all select min(day) from notes "
                            "where typeof(weight) in ('integer', 'real') and weight > 0 and weight <= ?)");
    query.bind(1, ValueRanges::of(QStringLiteral("notes"), QStringLiteral("weight"))->highest);
    if (!query.executeStep() || query.getColumn(0).isNull())
        return std::nullopt;
    return query.getColumn(0).getInt64();
}

DiaryStatistics DiaryStatistics::load(SQLite::Database& db, StatsRange range, std::int64_t today,
                                      double limit) {
    DiaryStatistics stats;
    stats.range = StatsRanges::span(range, today, firstDiaryDay(db).value_or(today));
    stats.limit = limit;
    stats.calories = dailyCalories(db, stats.range);
    // Smoothing runs over the earlier weighings too and the range is cut afterwards. Filtering
    // first would restart the trend at the first weight inside the range.
    for (const WeightPoint& point : WeightTrend::smooth(weighings(db, stats.range.last))) {
        if (stats.range.contains(point.day))
            stats.weights.append(point);
    }
    return stats;
}

// Compares the rounded value, so the verdict agrees with the figure shown: with a limit of 2000,
// 2000.04 rounds to 2000.0 and is within it, 2000.06 rounds to 2000.1 and is over.
bool DiaryStatistics::overLimit(const DayCalories& day) const {
    return hasLimit() && Numbers::roundTo(day.kcal, 1) > limit;
}

int DiaryStatistics::daysWithinLimit() const {
    int within = 0;
    for (const DayCalories& day : calories)
        within += overLimit(day) ? 0 : 1;
    return within;
}

// Divides by the days that have entries, not by the length of the range, so days left blank do not
// pull the average down.
double DiaryStatistics::averageKcal() const {
    if (calories.isEmpty())
        return 0;
    double sum = 0;
    for (const DayCalories& day : calories)
        sum += day.kcal;
    return sum / static_cast<double>(calories.size());
}

std::optional<double> DiaryStatistics::weightChange() const {
    if (weights.size() < 2)
        return std::nullopt;
    return weights.last().trend - weights.first().trend;
}
