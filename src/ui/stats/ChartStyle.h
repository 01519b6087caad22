#pragma once

#include <QList>

#include <cstdint>

struct DayRange;
class QChart;
class QChartView;
class QDateTimeAxis;
class QValueAxis;
class QWidget;

// The look shared by the statistics charts: Qt's dark theme brought to the program's surface
// colours and fonts, a date axis of calendar days and a value axis.
namespace ChartStyle {

// A chart view with an empty chart in the program's look.
QChartView* makeView(QWidget* parent);
// A date axis (bottom) and value axis (left) attached to the chart, replacing earlier ones.
QDateTimeAxis* dateAxis(QChart* chart, const DayRange& range);
QValueAxis* valueAxis(QChart* chart, double minimum, double maximum, const char* labelFormat);

// The moment a day is drawn at: the middle of its calendar date, in milliseconds.
double dayX(std::int64_t day);

} // namespace ChartStyle
