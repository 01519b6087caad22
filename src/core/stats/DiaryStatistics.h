#pragma once

#include "StatsRange.h"
#include "WeightTrend.h"

#include <QList>

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <optional>

// Energy eaten on one day of the diary.
struct DayCalories {
    std::int64_t day = 0;
    double kcal = 0;

    bool operator==(const DayCalories&) const = default;
};

// What the statistics show for a range of days: the kcal of each day with entries (days without
// any are absent, not zero), the weighed days with the weight trend, and the limit they are
// measured against. Entries and weights are read through the records' rules, as the day shows
// them: a damaged value counts as 0 (its row told once), never as −500 kcal or infinity.
struct DiaryStatistics {
    DayRange range;
    double limit = 0;
    QList<DayCalories> calories; // ordered by day
    QList<WeightPoint> weights;  // ordered by day; the trend carries the weights before the range

    // Reads the range from the diary (tables eat and notes); only reads.
    static DiaryStatistics load(SQLite::Database& db, StatsRange range, std::int64_t today, double limit);
    // The first day with an entry or a weight; absent for an empty diary.
    static std::optional<std::int64_t> firstDiaryDay(SQLite::Database& db);

    int daysWithEntries() const { return static_cast<int>(calories.size()); }
    // A limit of 0 (a new profile) is no limit: no day is measured against it.
    bool hasLimit() const { return limit > 0; }
    // Days whose kcal, as shown with one decimal, do not exceed the limit (every day without one).
    int daysWithinLimit() const;
    bool overLimit(const DayCalories& day) const;
    double averageKcal() const; // 0 without days
    // Trend at the last weighing of the range minus trend at its first; absent below two weighings.
    std::optional<double> weightChange() const;
};
