#pragma once

#include <QString>

struct Profile;

// The line under the goal on the profile screen: the calories of the activity and, for a goal of
// losing or gaining weight, the corrected ones ("1402 - 20% = 1121 Ккал").
QString goalLine(const Profile& profile);
