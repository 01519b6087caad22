#pragma once

#include "core/stats/StatsRange.h"

#include <cstdint>

struct ChartLook;
struct ChartPicture;
struct DayRange;

// The look shared by the statistics charts: the program's surface colours and fonts, a date axis
// of calendar days.
namespace ChartStyle {

ChartLook look();
// The picture's date axis over the range: from the first day's start to the last day's end.
void setDateAxis(ChartPicture& picture, const DayRange& range);

// The most bars or points a chart draws (ChartSampling groups longer ranges).
inline constexpr int maxBuckets = 120;
inline constexpr double msPerDay = 86'400'000.0;

// Where a day of the range is drawn: the local noon of its date, in milliseconds. Counted from
// the range's first day, a whole day each, so that ten years of days cost no zone lookups.
double dayX(const DayRange& range, std::int64_t day);

} // namespace ChartStyle
