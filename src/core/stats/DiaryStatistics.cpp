/*
 * Collects the figures for a range of days from the diary and derives the summary numbers from
 * them. load settles the range first, because the longest choice depends on the first diary day,
 * then lets SQLite sum the calories and smooths the weighings. The remaining methods read only the
 * filled struct and never touch the database again.
 */
#include "DiaryStatistics.h"

#include "core/app/Numbers.h"

#include <SQLiteCpp/Statement.h>

namespace {

// The divisor 100.0 forces floating-point division; with an integer 100, a weight stored as the
// integer 50 would count as 0.
QList<DayCalories> dailyCalories(SQLite::Database& db, const DayRange& range) {
    // The index on eat(day) limits the read to the range; one row comes back a day.
    SQLite::Statement query(db, "select day, sum(weight / 100.0 * calo) from eat "
                                "where day between ? and ? group by day order by day");
    query.bind(1, static_cast<int64_t>(range.first));
    query.bind(2, static_cast<int64_t>(range.last));
    QList<DayCalories> days;
    while (query.executeStep())
        days.append({query.getColumn(0).getInt64(), query.getColumn(1).getDouble()});
    return days;
}

// Every weighing up to the end of the range: the trend at the start of the range depends on the
// weights before it.
QList<WeightPoint> weighings(SQLite::Database& db, std::int64_t lastDay) {
    SQLite::Statement query(db, "select day, weight from notes where weight > 0 and day <= ? order by day");
    query.bind(1, static_cast<int64_t>(lastDay));
    QList<WeightPoint> points;
    while (query.executeStep())
        points.append({query.getColumn(0).getInt64(), query.getColumn(1).getDouble(), 0});
    return points;
}

} // namespace

std::optional<std::int64_t> DiaryStatistics::firstDiaryDay(SQLite::Database& db) {
    // min() over no rows still returns one row holding null, and the outer min() skips nulls. So
    // one empty table does not hide the other's first day, and null comes out only when neither
    // has a day.
    SQLite::Statement query(db, "select min(day) from (select min(day) as day from eat "
                                "union all select min(day) from notes where weight > 0)");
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
