#pragma once

#include "DiaryStatistics.h"

#include <QList>

#include <cstdint>

// What the charts draw for a long range: a chart a few hundred pixels wide cannot show ten years
// of days one by one, and drawing them all takes seconds. Days are grouped into equal buckets
// from the start of the range, so that there are at most `maxBuckets`; a range that short keeps
// one bucket a day. The words under the charts still count single days.
namespace ChartSampling {

// Days per bucket for a range.
std::int64_t bucketDays(const DayRange& range, int maxBuckets);

// A bar: the mean kcal of the days with entries in its bucket; over when that mean is.
struct CalorieBar {
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
    double kcal = 0;
    bool over = false;
    bool operator==(const CalorieBar&) const = default;
};
QList<CalorieBar> calorieBars(const DiaryStatistics& stats, int maxBuckets);

// A point per bucket with weighings: at the mean day, with the mean weight and the trend of the
// last weighing in it.
QList<WeightPoint> weightPoints(const DiaryStatistics& stats, int maxBuckets);

} // namespace ChartSampling
