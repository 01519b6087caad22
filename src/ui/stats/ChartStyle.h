#pragma once

#include "core/stats/StatsRange.h"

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

// The most bars or points a chart draws (ChartSampling groups longer ranges).
inline constexpr int maxBuckets = 120;
inline constexpr double msPerDay = 86'400'000.0;

// Where a day of the range is drawn: the local noon of its date, in milliseconds. Counted from
// the range's first day, a whole day each, so that ten years of days cost no zone lookups.
double dayX(const DayRange& range, std::int64_t day);

} // namespace ChartStyle
