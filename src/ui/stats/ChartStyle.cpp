/*
 * Gives the charts a common look and a common time scale. A chart starts with makeView(), gets its
 * series placed by dayX(), and only then its axes from dateAxis() and valueAxis(), because
 * replaceAxis() attaches an axis just to the series already in the chart.
 */
#include "ChartStyle.h"

#include "core/app/DayArithmetic.h"
#include "core/stats/StatsRange.h"
#include "ui/kit/Theme.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLegend>
#include <QValueAxis>

namespace ChartStyle {

namespace {

void styleAxis(QAbstractAxis* axis) {
    axis->setLabelsFont(Theme::font(11));
    axis->setLabelsBrush(Theme::textDim);
    axis->setLinePenColor(Theme::divider);
    axis->setGridLineColor(QColor(0x2E, 0x2E, 0x2E));
    axis->setMinorGridLineVisible(false);
}

// Lets a chart be redrawn without piling up axes: the old ones of the same orientation go first.
// removeAxis() hands ownership back to the caller, hence the delete; addAxis() gives the new axis
// to the chart.
void replaceAxis(QChart* chart, QAbstractAxis* axis, Qt::Alignment alignment) {
    for (QAbstractAxis* old : chart->axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical)) {
        chart->removeAxis(old);
        delete old;
    }
    styleAxis(axis);
    chart->addAxis(axis, alignment);
    for (QAbstractSeries* series : chart->series())
        series->attachAxis(axis);
}

} // namespace

double dayX(const DayRange& range, std::int64_t day) {
    // The axis writes its labels in local time: local noon keeps every day on its own date.
    const double first = static_cast<double>(
        QDateTime(DayArithmetic::calendarDate(range.first), QTime(12, 0), Qt::LocalTime).toMSecsSinceEpoch());
    // With range.first 100 and day 102, the result is noon of day 100 plus two msPerDay. A clock
    // change inside the range moves a point by an hour, to 11:00 or 13:00, which is still the same
    // date.
    return first + static_cast<double>(day - range.first) * msPerDay;
}

QChartView* makeView(QWidget* parent) {
    auto* chart = new QChart();
    // The theme comes before the individual colours and fonts, since applying it overwrites such
    // settings.
    chart->setTheme(QChart::ChartThemeDark);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundBrush(Theme::surface);
    chart->setBackgroundRoundness(8);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    chart->setLocalizeNumbers(false);
    chart->legend()->setFont(Theme::font(12));
    chart->legend()->setLabelColor(Theme::text);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::NoFocus);
    view->viewport()->setFocusPolicy(Qt::NoFocus);
    view->setBackgroundBrush(Theme::background);
    view->setFrameShape(QFrame::NoFrame);
    view->setFocusPolicy(Qt::NoFocus);
    return view;
}

QDateTimeAxis* dateAxis(QChart* chart, const DayRange& range) {
    auto* axis = new QDateTimeAxis();
    const std::int64_t days = range.length();
    axis->setFormat(days <= 120 ? QStringLiteral("dd.MM") : QStringLiteral("MM.yyyy"));
    // A length of 7 gives 8 ticks, so one falls on each day's start and one on the range's end.
    // Longer ranges get 5 ticks, four equal steps: over 28 days, a label about every 7 days.
    axis->setTickCount(days <= 7 ? static_cast<int>(days) + 1 : 5);
    // From the first day's start to the last moment of the last day: the end label is that day,
    // not the midnight after it.
    axis->setRange(QDateTime(DayArithmetic::calendarDate(range.first), QTime(0, 0), Qt::LocalTime),
                   QDateTime(DayArithmetic::calendarDate(range.last), QTime(23, 59, 59, 999), Qt::LocalTime));
    replaceAxis(chart, axis, Qt::AlignBottom);
    return axis;
}

QValueAxis* valueAxis(QChart* chart, double minimum, double maximum, const char* labelFormat) {
    auto* axis = new QValueAxis();
    axis->setRange(minimum, maximum);
    axis->setLabelFormat(QString::fromLatin1(labelFormat));
    axis->setTickCount(5);
    // Rounds the range and tick count to even steps, so the axis may end up wider than minimum to
    // maximum and with other than 5 ticks.
    axis->applyNiceNumbers();
    replaceAxis(chart, axis, Qt::AlignLeft);
    return axis;
}

} // namespace ChartStyle
