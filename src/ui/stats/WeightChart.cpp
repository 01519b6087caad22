/*
 * Puts the weighings and their trend into two series over the same days, finds one value range
 * that holds both, and hands the finished picture to the base class to draw.
 */
#include "WeightChart.h"

#include "ChartStyle.h"
#include "core/stats/ChartSampling.h"
#include "ondemand/OnDemandParts.h"
#include "ui/kit/Theme.h"

#include <algorithm>

WeightChart::WeightChart(QWidget* parent) : ChartPanel(parent) {
    setObjectName(QStringLiteral("weightChart"));
}

void WeightChart::show(const DiaryStatistics& stats) {
    ChartSeriesPicture trend;
    trend.name = QStringLiteral("Тренд");
    trend.color = Theme::amber;
    trend.lineWidth = 2.5;
    ChartSeriesPicture points;
    points.shape = ChartSeriesPicture::Shape::Points;
    points.name = QStringLiteral("Вес");
    points.color = Theme::lightBlue;
    points.markerSize = 7;

    // These zeros never reach the axis: the first point replaces them, or the empty case below
    // does.
    double low = 0;
    double high = 0;
    for (const WeightPoint& point : ChartSampling::weightPoints(stats, ChartStyle::maxBuckets)) {
        const double x = ChartStyle::dayX(stats.range, point.day);
        points.points.append({x, point.weight});
        trend.points.append({x, point.trend});
        const double pointLow = std::min(point.weight, point.trend);
        const double pointHigh = std::max(point.weight, point.trend);
        const bool first = points.points.size() == 1;
        low = first ? pointLow : std::min(low, pointLow);
        high = first ? pointHigh : std::max(high, pointHigh);
    }
    m_points = static_cast<int>(points.points.size());
    if (m_points == 0) {
        low = 50;
        high = 90;
    }

    ChartPicture picture;
    picture.series = {trend, points};
    ChartStyle::setDateAxis(picture, stats.range);
    // At least half a unit of room on each side, so a single point still gets an axis with height.
    // Values from 70.2 to 72.2 give a pad of 0.5 and an axis from 69 to 73; the empty chart's 50
    // to 90 gives 46 to 94.
    const double pad = std::max(0.5, (high - low) * 0.1);
    picture.low = std::floor(low - pad);
    picture.high = std::ceil(high + pad);
    picture.valueFormat = QStringLiteral("%.1f");
    draw(picture);
}
