/*
 * Fixes the number of decimals for each kind of value, so that texts built through it agree.
 */
#include "NutritionFormat.h"

#include "core/app/Numbers.h"
#include "core/store/Profile.h"

namespace NutritionFormat {

QString weight(double grams) {
    return Numbers::fixed(grams, 0);
}

QString nutrient(double grams) {
    return Numbers::fixed(grams, 2);
}

QString kcal(double kcal) {
    return Numbers::fixed(kcal, 1);
}

QString percent(double percent) {
    return Numbers::fixed(percent, 0);
}

QString per100g(double value) {
    return Numbers::fixed(value, 2);
}

QString bodyWeight(double kg) {
    return Numbers::fixed(kg, 1);
}

QString balance(double protein, double fat, double carb) {
    const double p = 4 * protein;
    const double f = 9 * fat;
    const double c = 4 * carb;
    const double s = p + f + c;
    // Written as a negation so that a NaN sum also ends here, before the division.
    if (!(s > 0))
        return QStringLiteral("0-0-0");
    // Shares are rounded one by one and may miss 100: 10, 5 and 20 g give 24-27-48.
    return percent(100 * p / s) + u'-' + percent(100 * f / s) + u'-' + percent(100 * c / s);
}

QString planBalance(const Profile& profile) {
    return percent(profile.normProto) + u'-' + percent(profile.normFat) + u'-' + percent(profile.normCarb) +
           u')';
}

} // namespace NutritionFormat
