/*
 * Picks the Russian word form for a number of years with the plural rule of CountWords.
 */
#include "AgeWord.h"

#include "core/app/CountWords.h"

QString ageWord(std::int64_t years) {
    return CountWords::plural(years, u"год", u"года", u"лет");
}
