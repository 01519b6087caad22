#pragma once

#include "core/store/Profile.h"

#include <cstdint>

// The daily calorie limit and the gram norms that follow from the profile: Mifflin-St Jeor
// with an activity factor and a 20 % goal correction.
namespace CalorieLimit {

double activityFactor(std::int64_t mobile);
double activityCalories(const Profile& profile);
double goalCalories(const Profile& profile);
std::int64_t calculatedLimit(const Profile& profile);
// The limit in force: the calculated one when autoCalo is 1, else the one set by hand.
std::int64_t effectiveLimit(const Profile& profile);

// limitCalo := the limit in force; the gram norms from it and the shares (0 when the shares
// add up to 0).
void recompute(Profile& profile);

} // namespace CalorieLimit
