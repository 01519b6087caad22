#include "CaloriesChart.h"

#include "ChartStyle.h"
#include "core/stats/ChartSampling.h"
#include "ui/kit/Theme.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Bars on a time axis: an area under a line that rises and falls at the edges of each bar and
// stays at zero between them, so days without entries are empty.
QAreaSeries* bars(const QString& name, const QColor& color, const QList<QPointF>& outline) {
    auto* upper = new QLineSeries();
    upper->replace(outline);
    auto* area = new QAreaSeries(upper);
    // The area does not own its line: as its child, the line goes when the chart drops the area.
    upper->setParent(area);
    area->setName(name);
    area->setColor(color);
    // No outline: it would run along the axis between the bars, a line where days have none.
    area->setPen(Qt::NoPen);
    return area;
}

} // namespace

CaloriesChart::CaloriesChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("caloriesChart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = ChartStyle::makeView(this);
    layout->addWidget(m_view);
}

void CaloriesChart::show(const DiaryStatistics& stats) {
    QChart* chart = m_view->chart();
    chart->removeAllSeries();

    QList<QPointF> within;
    QList<QPointF> over;
    double high = stats.limit;
    // A tenth of a day of space on either side of each bar.
    constexpr double inset = 0.4 * ChartStyle::msPerDay;
    for (const ChartSampling::CalorieBar& bar : ChartSampling::calorieBars(stats, ChartStyle::maxBuckets)) {
        const double left = ChartStyle::dayX(stats.range, bar.firstDay) - inset;
        const double right = ChartStyle::dayX(stats.range, bar.lastDay) + inset;
        QList<QPointF>& outline = bar.over ? over : within;
        outline << QPointF(left, 0) << QPointF(left, bar.kcal) << QPointF(right, bar.kcal)
                << QPointF(right, 0);
        high = std::max(high, bar.kcal);
    }
    m_within = static_cast<int>(within.size() / 4);
    m_over = static_cast<int>(over.size() / 4);
    if (stats.hasLimit()) {
        chart->addSeries(bars(QStringLiteral("В пределах лимита"), Theme::recipeSource, within));
        chart->addSeries(bars(QStringLiteral("Сверх лимита"), Theme::red, over));
        auto* limit = new QLineSeries();
        limit->setName(QStringLiteral("Лимит"));
        QPen pen(Theme::amber, 2);
        pen.setStyle(Qt::DashLine);
        limit->setPen(pen);
        limit->append(ChartStyle::dayX(stats.range, stats.range.first) - ChartStyle::msPerDay, stats.limit);
        limit->append(ChartStyle::dayX(stats.range, stats.range.last) + ChartStyle::msPerDay, stats.limit);
        chart->addSeries(limit);
    } else {
        // Without a limit no day is over it: the bars only tell the kcal.
        chart->addSeries(bars(QStringLiteral("Калории"), Theme::lightBlue, within));
    }

    ChartStyle::dateAxis(chart, stats.range);
    const double top = std::max(100.0, std::ceil(high * 1.1 / 100.0) * 100.0);
    ChartStyle::valueAxis(chart, 0, top, "%.0f");
}
