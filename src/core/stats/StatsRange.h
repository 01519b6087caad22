#pragma once

#include <QString>

#include <cstdint>

// The stretches of the diary the statistics can cover, each ending today.
enum class StatsRange { Days30, Days90, Year, All };

// A span of day numbers, both ends included.
struct DayRange {
    std::int64_t first = 0;
    std::int64_t last = 0;

    std::int64_t length() const { return last - first + 1; }
    bool contains(std::int64_t day) const { return day >= first && day <= last; }
    bool operator==(const DayRange&) const = default;
};

namespace StatsRanges {

inline constexpr StatsRange all[] = {StatsRange::Days30, StatsRange::Days90, StatsRange::Year,
                                     StatsRange::All};

// The days a range covers up to `today`. For All: from `firstDiaryDay` (today when the diary is
// empty or begins in the future).
DayRange span(StatsRange range, std::int64_t today, std::int64_t firstDiaryDay);

// The button text: "30 дней", "90 дней", "Год", "Всё".
QString label(StatsRange range);

} // namespace StatsRanges
