/*
 * Picks the Russian word form a count takes, with one shared rule for both word sets.
 */
#include "CountWords.h"

namespace CountWords {

QString plural(std::int64_t count, const char16_t* one, const char16_t* few, const char16_t* many) {
    const std::int64_t n = count < 0 ? -count : count;
    const std::int64_t lastTwo = n % 100;
    const std::int64_t last = n % 10;
    // The teens go first: 111 ends in 1 but takes `many`, as 11 does.
    if (lastTwo >= 11 && lastTwo <= 14)
        return QString::fromUtf16(many);
    if (last == 1)
        return QString::fromUtf16(one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf16(few);
    return QString::fromUtf16(many);
}

QString days(std::int64_t count) {
    return plural(count, u"день", u"дня", u"дней");
}

QString ofDays(std::int64_t count) {
    // After these prepositions only 1, 21, 31 and the like differ, so `few` repeats `many`.
    return plural(count, u"дня", u"дней", u"дней");
}

} // namespace CountWords
