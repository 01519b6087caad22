#pragma once

#include <QString>

#include <cstdint>

// The Russian word after a count, by the count's last digits.
namespace CountWords {

// `one` after 1, 21, 101; `few` after 2–4, 22–24; `many` after 0, 5–20, 25–30 (and 11–14 always).
QString plural(std::int64_t count, const char16_t* one, const char16_t* few, const char16_t* many);

// "день", "дня" or "дней": 1 день, 3 дня, 11 дней.
QString days(std::int64_t count);
// The genitive after "из" or "за": из 1 дня, из 21 дня, из 7 дней.
QString ofDays(std::int64_t count);

} // namespace CountWords
