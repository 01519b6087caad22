/*
 * Draws the weighings as dots and their trend as a line over the same days. Each show() starts
 * again from the statistics it is given: it drops the old series, samples the points down to what
 * a chart can hold, and fits new axes around them. Only the number of drawn points is kept between
 * calls.
 */
#include "WeightChart.h"

#include "ChartStyle.h"
#include "core/stats/ChartSampling.h"
#include "ui/kit/Theme.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>

#include <algorithm>

WeightChart::WeightChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("weightChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = ChartStyle::makeView(this);
    layout->addWidget(m_view);
}

void WeightChart::show(const DiaryStatistics& stats) {
    QChart* chart = m_view->chart();
    // The chart owns its series and deletes them here, so no pointer to one is kept in the class.
    chart->removeAllSeries();

    auto* points = new QScatterSeries();
    points->setName(QStringLiteral("Вес"));
    points->setMarkerSize(7);
    points->setColor(Theme::lightBlue);
    points->setBorderColor(Theme::lightBlue);
    auto* trend = new QLineSeries();
    trend->setName(QStringLiteral("Тренд"));
    trend->setPen(QPen(Theme::amber, 2.5));

    QList<QPointF> weighed;
    QList<QPointF> smoothed;

    double low = 0;
    double high = 0;
    const QList<WeightPoint> sampled = ChartSampling::weightPoints(stats, ChartStyle::maxBuckets);
    for (const WeightPoint& point : sampled) {
        const double x = ChartStyle::dayX(stats.range, point.day);
        weighed.append({x, point.weight});
        smoothed.append({x, point.trend});
        const double pointLow = std::min(point.weight, point.trend);
        const double pointHigh = std::max(point.weight, point.trend);
        // The first point sets both limits. Starting from the zeros above would stretch the axis
        // down to 0 kg.
        low = weighed.size() == 1 ? pointLow : std::min(low, pointLow);
        high = weighed.size() == 1 ? pointHigh : std::max(high, pointHigh);
    }
    points->replace(weighed);
    trend->replace(smoothed);
    chart->addSeries(trend);
    chart->addSeries(points);
    m_points = static_cast<int>(weighed.size());

    // Without weighings the axis still needs a span: 50 to 90 gives a pad of 4 and so runs from 46
    // to 94.
    if (weighed.isEmpty()) {
        low = 50;
        high = 90;
    }
    // A tenth of the spread, but at least 0.5, so that equal values do not collapse the axis. A
    // lone weighing of 80.2 with the same trend gives 79.7 to 80.7, rounded outwards to 79 and 81.
    const double pad = std::max(0.5, (high - low) * 0.1);
    ChartStyle::dateAxis(chart, stats.range);
    ChartStyle::valueAxis(chart, std::floor(low - pad), std::ceil(high + pad), "%.1f");
}
