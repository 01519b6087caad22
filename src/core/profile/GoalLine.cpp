/*
 * Builds the goal text from the calculated calories, even when the profile's limit is set by hand.
 */
#include "GoalLine.h"

#include "CalorieLimit.h"
#include "core/app/Numbers.h"
#include "core/store/Profile.h"

QString goalLine(const Profile& profile) {
    const QString base = Numbers::fixed(CalorieLimit::activityCalories(profile), 0);
    // Rounded from the exact value, not from the base shown: 1401.6 shows as 1402, and its 80%,
    // 1121.28, as 1121.
    const QString goal = Numbers::fixed(CalorieLimit::goalCalories(profile), 0);
    if (profile.dream == 2)
        return base + QStringLiteral(" + 20% = ") + goal + QStringLiteral(" Ккал");
    if (profile.dream == 0)
        return base + QStringLiteral(" - 20% = ") + goal + QStringLiteral(" Ккал");
    return base + QStringLiteral("  Ккал");
}
