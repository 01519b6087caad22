/*
 * Picks the Russian plural form from the last digits.
 */
#include "AgeWord.h"

QString ageWord(std::int64_t years) {
    const std::int64_t n = years < 0 ? -years : years;
    const std::int64_t lastTwo = n % 100;
    // Checked before the last digit: 111 ends in 1 but takes "лет".
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("лет");
    const std::int64_t last = n % 10;
    if (last == 1)
        return QStringLiteral("год");
    if (last >= 2 && last <= 4)
        return QStringLiteral("года");
    return QStringLiteral("лет");
}
