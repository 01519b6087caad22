#pragma once

#include <SQLiteCpp/Database.h>
#include <cstdint>

// Fills a diary with made-up but plausible days: meals around a calorie limit, some days over
// it, a body weight drifting down with day-to-day noise. Deterministic for a seed.
namespace DiaryGenerator {

struct Shape {
    int days = 3650;            // days ending with lastDay
    int entriesPerDay = 15;     // entries on a day with entries
    double skippedShare = 0;    // share of days left without entries (gaps)
    double weighedShare = 0.8;  // share of days with a weighing
    double limit = 1900;        // kcal the days scatter around
    double startWeight = 86;    // kg on the first day
    double dailyChange = -0.01; // kg per day
    std::uint32_t seed = 17;
};

// Adds the days lastDay − days + 1 .. lastDay to tables eat and notes, in one transaction.
void fill(SQLite::Database& db, std::int64_t lastDay, const Shape& shape);

} // namespace DiaryGenerator
