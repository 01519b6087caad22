/*
 * Turns a ChartPicture into Qt Charts series and axes. The constructor sets the look that stays
 * between pictures, and draw() replaces the contents. Series go in before the axes, because
 * replaceAxis() attaches a new axis to the series the chart holds at that moment. The chart owns
 * the series and axes added to it.
 */
#include "ChartCanvas.h"

#include <QAreaSeries>
#include <QChart>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

namespace {

// Bars on a time axis: an area under a line that rises and falls at the edges of each bar and
// stays at zero between them, so days without entries are empty.
QAbstractSeries* bars(const ChartSeriesPicture& picture) {
    auto* upper = new QLineSeries();
    upper->replace(picture.points);
    auto* area = new QAreaSeries(upper);
    // The area does not own its line: as its child, the line goes when the chart drops the area.
    upper->setParent(area);
    area->setColor(picture.color);
    // No outline: it would run along the axis between the bars, a line where days have none.
    area->setPen(Qt::NoPen);
    return area;
}

QAbstractSeries* line(const ChartSeriesPicture& picture) {
    auto* series = new QLineSeries();
    QPen pen(picture.color, picture.lineWidth);
    if (picture.dashed)
        pen.setStyle(Qt::DashLine);
    series->setPen(pen);
    series->replace(picture.points);
    return series;
}

QAbstractSeries* points(const ChartSeriesPicture& picture) {
    auto* series = new QScatterSeries();
    series->setMarkerSize(picture.markerSize);
    series->setColor(picture.color);
    // A marker's outline has a colour of its own, so it is set to match the fill.
    series->setBorderColor(picture.color);
    series->replace(picture.points);
    return series;
}

QAbstractSeries* series(const ChartSeriesPicture& picture) {
    QAbstractSeries* made = nullptr;
    switch (picture.shape) {
    case ChartSeriesPicture::Shape::Bars:
        made = bars(picture);
        break;
    case ChartSeriesPicture::Shape::Points:
        made = points(picture);
        break;
    case ChartSeriesPicture::Shape::Line:
    // A value outside the enum is drawn as a line too, so `made` is never null below.
    default:
        made = line(picture);
        break;
    }
    made->setName(picture.name);
    return made;
}

} // namespace

ChartCanvas::ChartCanvas(QWidget* parent, const ChartLook& look)
    : QChartView(new QChart(), parent), m_look(look) {
    QChart* shown = chart();
    shown->setTheme(QChart::ChartThemeDark);
    shown->setAnimationOptions(QChart::NoAnimation);
    shown->setBackgroundBrush(look.surface);
    shown->setBackgroundRoundness(8);
    shown->setPlotAreaBackgroundVisible(false);
    shown->setMargins(QMargins(4, 4, 8, 4));
    shown->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    // Numbers on the value axis keep the decimal point of their format instead of the locale's
    // comma.
    shown->setLocalizeNumbers(false);
    shown->legend()->setFont(look.legendFont);
    shown->legend()->setLabelColor(look.text);
    shown->legend()->setAlignment(Qt::AlignBottom);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    setBackgroundBrush(look.background);
    setFrameShape(QFrame::NoFrame);
}

void ChartCanvas::draw(const ChartPicture& picture) {
    // This also deletes the old series; their axes stay until replaceAxis() removes them.
    chart()->removeAllSeries();
    for (const ChartSeriesPicture& each : picture.series)
        chart()->addSeries(series(each));

    auto* dates = new QDateTimeAxis();
    dates->setFormat(picture.dateFormat);
    dates->setTickCount(picture.dateTicks);
    dates->setRange(picture.firstTime, picture.lastTime);
    replaceAxis(dates, Qt::AlignBottom);

    auto* values = new QValueAxis();
    values->setRange(picture.low, picture.high);
    values->setLabelFormat(picture.valueFormat);
    values->setTickCount(5);
    // Needs the range and tick count set before it, and may change both: 0 to 87 with 5 ticks
    // becomes 0 to 100 in steps of 20, with 6 ticks.
    values->applyNiceNumbers();
    replaceAxis(values, Qt::AlignLeft);
}

void ChartCanvas::replaceAxis(QAbstractAxis* axis, Qt::Alignment alignment) {
    // axes() returns a list of its own, so removing axes from the chart does not disturb the loop.
    for (QAbstractAxis* old : chart()->axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical)) {
        chart()->removeAxis(old);
        // removeAxis() hands the axis back to the caller, so without this each draw would leak two
        // axes.
        delete old;
    }
    axis->setLabelsFont(m_look.axisFont);
    axis->setLabelsBrush(m_look.textDim);
    axis->setLinePenColor(m_look.divider);
    axis->setGridLineColor(m_look.grid);
    axis->setMinorGridLineVisible(false);
    chart()->addAxis(axis, alignment);
    // An axis must belong to the chart before a series can be attached to it. A series left
    // unattached would not be scaled to the axis's range.
    for (QAbstractSeries* each : chart()->series())
        each->attachAxis(axis);
}
