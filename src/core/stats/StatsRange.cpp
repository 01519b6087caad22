/*
 * Turns a range choice into an inclusive span of days ending today and into its button text; in
 * both switches All leaves through the final return.
 */
#include "StatsRange.h"

#include <algorithm>

namespace StatsRanges {

DayRange span(StatsRange range, std::int64_t today, std::int64_t firstDiaryDay) {
    switch (range) {
    case StatsRange::Days30:
        // Both ends count, so 30 days reach back only 29: today 100 gives 71 to 100.
        return {today - 29, today};
    case StatsRange::Days90:
        return {today - 89, today};
    case StatsRange::Year:
        return {today - 364, today};
    case StatsRange::All:
        break;
    }
    return {std::min(firstDiaryDay, today), today};
}

QString label(StatsRange range) {
    switch (range) {
    case StatsRange::Days30:
        return QStringLiteral("30 дней");
    case StatsRange::Days90:
        return QStringLiteral("90 дней");
    case StatsRange::Year:
        return QStringLiteral("Год");
    case StatsRange::All:
        break;
    }
    return QStringLiteral("Всё");
}

} // namespace StatsRanges
