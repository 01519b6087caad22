/*
 * Fills the eat and notes tables with one synthetic diary, walking from the oldest day to lastDay
 * with a single random generator. A day may get a weighing, then may be left without entries;
 * otherwise its foods come in rotation from a fixed table, with grams scaled towards a random
 * calorie target. Both prepared statements are reused inside one transaction, so an exception
 * before the commit leaves the tables as they were. The order of the random draws is part of the
 * result: adding or moving one changes the days after it for the same seed.
 */
#include "DiaryGenerator.h"

#include <QRandomGenerator>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <cmath>

namespace DiaryGenerator {

namespace {

struct Food {
    const char* name;
    int clock;
    // Amounts per 100 g: fill relies on this when it turns calories into grams.
    double prote, fat, carb, calo;
};

// Foods by meal slot; each day takes its entries in turn from here.
constexpr Food foods[] = {
    {"Овсяная каша на молоке", 0, 3.2, 4.1, 14.2, 102},
    {"Творог 5%", 0, 17.2, 5.0, 1.8, 121},
    {"Хлеб ржаной", 0, 6.6, 1.2, 34.2, 174},
    {"Кофе с молоком", 0, 0.7, 1.0, 1.1, 18},
    {"Яблоко", 1, 0.4, 0.4, 9.8, 47},
    {"Орехи грецкие", 1, 15.2, 65.2, 7.0, 654},
    {"Борщ", 2, 2.9, 2.2, 5.2, 52},
    {"Гречка отварная", 2, 4.5, 2.3, 25.0, 132},
    {"Куриная грудка отварная", 2, 29.8, 1.8, 0.5, 137},
    {"Салат из огурцов", 2, 0.8, 3.0, 2.8, 40},
    {"Кефир 1%", 3, 3.0, 1.0, 4.0, 40},
    {"Печенье овсяное", 3, 6.5, 14.4, 71.8, 437},
    {"Рыба запечённая", 4, 20.5, 6.5, 1.0, 145},
    {"Картофель отварной", 4, 2.0, 0.4, 16.7, 82},
    {"Овощи тушёные", 4, 1.8, 3.6, 7.2, 68},
};
constexpr int foodCount = sizeof(foods) / sizeof(foods[0]);

} // namespace

void fill(SQLite::Database& db, std::int64_t lastDay, const Shape& shape) {
    QRandomGenerator random(shape.seed);
    SQLite::Transaction transaction(db);
    SQLite::Statement eat(db, "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?)");
    // Replaces a row that conflicts on a unique key, resetting its water and note, while eat rows
    // are plainly inserted.
    SQLite::Statement notes(db,
                            "insert or replace into notes (day, weight, water, note) values (?, ?, 0, '')");
    double weight = shape.startWeight;
    for (int i = 0; i < shape.days; ++i) {
        // With 3 days and lastDay 100 this gives 98, 99 and 100.
        const std::int64_t day = lastDay - shape.days + 1 + i;
        weight += shape.dailyChange;
        if (random.generateDouble() < shape.weighedShare) {
            // Water and salt move the scale by up to half a kilo either way.
            const double scale = weight + (random.generateDouble() - 0.5);
            notes.bind(1, static_cast<int64_t>(day));
            notes.bind(2, std::round(scale * 10) / 10);
            notes.exec();
            notes.reset();
        }
        if (random.generateDouble() < shape.skippedShare)
            continue;
        // The day's target, a fifth of the days above the limit.
        const double target = shape.limit * (0.78 + 0.27 * random.generateDouble());
        double planned = 0;
        for (int e = 0; e < shape.entriesPerDay; ++e)
            planned += foods[(e + i) % foodCount].calo;
        // With the default shape and i = 0 the 15 foods sum to 2249, so a target of 1900 gives
        // about 84.5 g per entry; the random factor below spreads that to roughly 51 to 118 g.
        const double factor = target / planned * 100; // grams per entry to meet the target
        for (int e = 0; e < shape.entriesPerDay; ++e) {
            const Food& food = foods[(e + i) % foodCount];
            const double grams = std::max(10.0, std::round(factor * (0.6 + 0.8 * random.generateDouble())));
            eat.bind(1, static_cast<int64_t>(day));
            eat.bind(2, food.clock);
            eat.bind(3, grams);
            eat.bind(4, food.name);
            eat.bind(5, food.prote);
            eat.bind(6, food.fat);
            eat.bind(7, food.carb);
            eat.bind(8, food.calo);
            eat.exec();
            eat.reset();
        }
    }
    transaction.commit();
}

} // namespace DiaryGenerator
