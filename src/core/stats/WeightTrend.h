#pragma once

#include <QList>

#include <cstdint>

// A weighed day with the smoothed weight at that day.
struct WeightPoint {
    std::int64_t day = 0;
    double weight = 0;
    double trend = 0;

    bool operator==(const WeightPoint&) const = default;
};

// The trend of the body weight: an exponentially smoothed average, so that one salty day moves
// it by a tenth of the jump only. Each day without weighing the old trend loses weight as if a
// day had passed: after a gap of g days a new weight counts with 1 − 0.9^g, so a weight after a
// long pause pulls the trend almost all the way.
namespace WeightTrend {

inline constexpr double dailyShare = 0.1;

// `weighed`: day and weight, ordered by day. The first weight starts the trend.
QList<WeightPoint> smooth(const QList<WeightPoint>& weighed);

} // namespace WeightTrend
