/*
 * Reduces the day-by-day calories and weighings to a limited number of chart buckets. Both list
 * functions take the bucket width from bucketDays and walk their input once, holding running
 * totals for one open bucket. A day that falls into another bucket closes the open one, which
 * writes the means into the last list element. Buckets without data produce no element, and input
 * out of day order would split a bucket in two.
 */
#include "ChartSampling.h"

#include <algorithm>

namespace ChartSampling {

std::int64_t bucketDays(const DayRange& range, int maxBuckets) {
    const std::int64_t buckets = std::max(1, maxBuckets);
    // Division rounded up: 365 days in 100 buckets give (365 + 99) / 100 = 4 days each, while 3
    // days each would need 122 buckets.
    return std::max<std::int64_t>(1, (range.length() + buckets - 1) / buckets);
}

QList<CalorieBar> calorieBars(const DiaryStatistics& stats, int maxBuckets) {
    const std::int64_t size = bucketDays(stats.range, maxBuckets);
    QList<CalorieBar> bars;
    int days = 0;
    double sum = 0;
    const auto close = [&] {
        CalorieBar& bar = bars.last();
        bar.kcal = sum / days;
        bar.over = stats.overLimit({bar.firstDay, bar.kcal});
    };
    for (const DayCalories& day : stats.calories) {
        // Integer division snaps the day to its bucket start: in a range from day 100 with size 4,
        // day 106 gives 100 + 6 / 4 * 4 = 104.
        const std::int64_t first = stats.range.first + (day.day - stats.range.first) / size * size;
        if (bars.isEmpty() || bars.last().firstDay != first) {
            if (!bars.isEmpty())
                close();
            // The last bucket may be shorter than the others, so its end is cut at the end of the
            // range.
            bars.append({first, std::min(first + size - 1, stats.range.last), 0, false});
            days = 0;
            sum = 0;
        }
        ++days;
        sum += day.kcal;
    }
    if (!bars.isEmpty())
        close();
    return bars;
}

QList<WeightPoint> weightPoints(const DiaryStatistics& stats, int maxBuckets) {
    const std::int64_t size = bucketDays(stats.range, maxBuckets);
    if (size == 1)
        return stats.weights;
    QList<WeightPoint> points;
    std::int64_t bucket = -1;
    int count = 0;
    double daySum = 0;
    double weightSum = 0;
    const auto close = [&] {
        WeightPoint& point = points.last();
        // The cast truncates, so adding 0.5 rounds to the nearest day: days 10 and 11 average 10.5
        // and land on 11.
        point.day = static_cast<std::int64_t>(daySum / count + 0.5);
        point.weight = weightSum / count;
    };
    for (const WeightPoint& weighed : stats.weights) {
        const std::int64_t first = (weighed.day - stats.range.first) / size;
        if (points.isEmpty() || first != bucket) {
            if (!points.isEmpty())
                close();
            points.append(WeightPoint{});
            bucket = first;
            count = 0;
            daySum = 0;
            weightSum = 0;
        }
        ++count;
        daySum += static_cast<double>(weighed.day);
        weightSum += weighed.weight;
        points.last().trend = weighed.trend;
    }
    if (!points.isEmpty())
        close();
    return points;
}

} // namespace ChartSampling
