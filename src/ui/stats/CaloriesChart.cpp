/*
 * Turns the diary's figures into one picture: each calorie bar becomes four outline points in one
 * of two lists, within or over the limit. The tallest value met on the way sets the top of the
 * axis, and the finished picture goes to draw().
 */
#include "CaloriesChart.h"

#include "ChartStyle.h"
#include "core/stats/ChartSampling.h"
#include "ondemand/OnDemandParts.h"
#include "ui/kit/Theme.h"

#include <algorithm>

namespace {

ChartSeriesPicture bars(const QString& name, const QColor& color, const QList<QPointF>& outline) {
    ChartSeriesPicture series;
    series.shape = ChartSeriesPicture::Shape::Bars;
    series.name = name;
    series.color = color;
    series.points = outline;
    return series;
}

} // namespace

CaloriesChart::CaloriesChart(QWidget* parent) : ChartPanel(parent) {
    setObjectName(QStringLiteral("caloriesChart"));
}

void CaloriesChart::show(const DiaryStatistics& stats) {
    QList<QPointF> within;
    QList<QPointF> over;
    // Starting from the limit keeps its line inside the axis even when every bar is lower.
    double high = stats.limit;
    // A tenth of a day of space on either side of each bar.
    constexpr double inset = 0.4 * ChartStyle::msPerDay;
    for (const ChartSampling::CalorieBar& bar : ChartSampling::calorieBars(stats, ChartStyle::maxBuckets)) {
        // dayX() gives noon, so a one-day bar is 0.8 of a day wide; a bar grouping days 3 to 5
        // runs from 0.4 before noon of day 3 to 0.4 after noon of day 5.
        const double left = ChartStyle::dayX(stats.range, bar.firstDay) - inset;
        const double right = ChartStyle::dayX(stats.range, bar.lastDay) + inset;
        QList<QPointF>& outline = bar.over ? over : within;
        outline << QPointF(left, 0) << QPointF(left, bar.kcal) << QPointF(right, bar.kcal)
                << QPointF(right, 0);
        high = std::max(high, bar.kcal);
    }
    // Four corners were added per bar, so 12 points are 3 bars.
    m_within = static_cast<int>(within.size() / 4);
    m_over = static_cast<int>(over.size() / 4);

    ChartPicture picture;
    if (stats.hasLimit()) {
        picture.series.append(bars(QStringLiteral("В пределах лимита"), Theme::recipeSource, within));
        picture.series.append(bars(QStringLiteral("Сверх лимита"), Theme::red, over));
        ChartSeriesPicture limit;
        limit.name = QStringLiteral("Лимит");
        limit.color = Theme::amber;
        limit.lineWidth = 2;
        limit.dashed = true;
        // A day beyond the noon of both end days lies outside the date axis, so the line crosses
        // the full width.
        limit.points = {
            {ChartStyle::dayX(stats.range, stats.range.first) - ChartStyle::msPerDay, stats.limit},
            {ChartStyle::dayX(stats.range, stats.range.last) + ChartStyle::msPerDay, stats.limit}};
        picture.series.append(limit);
    } else {
        // Without a limit no day is over it: the bars only tell the kcal.
        picture.series.append(bars(QStringLiteral("Калории"), Theme::lightBlue, within));
    }
    ChartStyle::setDateAxis(picture, stats.range);
    picture.low = 0;
    // The top is a tenth above the tallest value, rounded up to a hundred: 2150 gives 2365, then
    // 2400. With nothing to show it is 100, so the axis never has zero height.
    picture.high = std::max(100.0, std::ceil(high * 1.1 / 100.0) * 100.0);
    picture.valueFormat = QStringLiteral("%.0f");
    draw(picture);
}
