#pragma once

#include <QString>

#include <cstdint>

// The unit after an age in years: "год", "года" or "лет" (1 год, 22 года, 11 лет, 105 лет).
QString ageWord(std::int64_t years);
