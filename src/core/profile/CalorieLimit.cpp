/*
 * Derives the daily limit in stages: base calories times activity, then the goal correction, then
 * rounding to whole kcal. The function recompute writes the result and the gram norms back into
 * the profile.
 */
#include "CalorieLimit.h"

#include "NormsTable.h"

#include <QString>

namespace CalorieLimit {

double activityFactor(std::int64_t mobile) {
    switch (mobile) {
    case 1:
        return 1.2;
    case 2:
        return 1.375;
    case 3:
        return 1.55;
    case 4:
        return 1.725;
    case 5:
        return 1.9;
    default:
        return 1.0;
    }
}

double activityCalories(const Profile& profile) {
    const double s = profile.gender != 0 ? 5.0 : -161.0;
    // A man of 70 kg, 175 cm and 30 years: 700 + 1093.75 - 150 + 5 = 1648.75, times 1.375 for
    // mobile 2 is about 2267.
    return (10.0 * profile.weight + 6.25 * static_cast<double>(profile.height) -
            5.0 * static_cast<double>(profile.age) + s) *
           activityFactor(profile.mobile);
}

double goalCalories(const Profile& profile) {
    const double calories = activityCalories(profile);
    if (profile.dream == 0)
        return calories * 0.8;
    if (profile.dream == 2)
        return calories * 1.2;
    return calories;
}

std::int64_t calculatedLimit(const Profile& profile) {
    bool ok = false;
    // Rounds by way of text; a result that is not a finite number does not parse and gives 0.
    const qlonglong limit = QString::number(goalCalories(profile), 'f', 0).toLongLong(&ok);
    return ok ? limit : 0;
}

std::int64_t effectiveLimit(const Profile& profile) {
    return profile.autoCalo == 1 ? calculatedLimit(profile) : profile.limitCalo;
}

void recompute(Profile& profile) {
    // Must come first, as the norms below are computed from the updated limit.
    profile.limitCalo = effectiveLimit(profile);
    const NormsTable norms(profile.normProto, profile.normFat, profile.normCarb,
                           static_cast<double>(profile.limitCalo));
    profile.weightProto = norms.grams()[0];
    profile.weightFat = norms.grams()[1];
    profile.weightCarb = norms.grams()[2];
}

} // namespace CalorieLimit
