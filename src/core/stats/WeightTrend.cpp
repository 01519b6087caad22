/*
 * Smooths a day-ordered list of weights in one pass, each trend value built from the one before
 * it.
 */
#include "WeightTrend.h"

#include <cmath>

namespace WeightTrend {

QList<WeightPoint> smooth(const QList<WeightPoint>& weighed) {
    QList<WeightPoint> points;
    points.reserve(weighed.size());
    for (const WeightPoint& in : weighed) {
        WeightPoint point = in;
        if (points.isEmpty()) {
            point.trend = in.weight;
        } else {
            const WeightPoint& previous = points.last();
            // At least one day is counted, so a repeated day still moves the trend. With a gap of
            // 2 the share is 1 - 0.9^2 = 0.19: trend 80 and weight 81 give 80.19.
            const double days = static_cast<double>(std::max<std::int64_t>(1, in.day - previous.day));
            const double share = 1.0 - std::pow(1.0 - dailyShare, days);
            point.trend = previous.trend + share * (in.weight - previous.trend);
        }
        points.append(point);
    }
    return points;
}

} // namespace WeightTrend
