#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QString>

#include <cstdint>

// Entries that another program wrote with a value no diary holds, and what every reader of the
// row takes the value for and tells. Each is a sound entry (200 g of 10/5/20 g and 150 kcal per
// 100 g, in slot 2 or a recipe's 0) with one column set to `value`.
struct OutOfRangeEntry {
    const char* what;
    const char* column; // the damaged column: clock, weight, prote, fat, carb or calo
    const char* value;  // as written in SQL: "-100", "9e999" (infinity), "7"
    // Read in a day or a ration, and told after "«name» за 05.03.2024 — " (empty: not told).
    double read;
    const char* told;
    // Read in a recipe, whose ingredients stand in slot 0, and told after "«name» в рецепте — ".
    double readInRecipe;
    const char* toldInRecipe;
};

const QList<OutOfRangeEntry>& outOfRangeEntries();

// The value of the damaged column as read.
double columnValue(const Eat& entry, const char* column);

// Writes the entry `name` of `owner` (a day, a ration or a recipe id) into `table` of the database
// at `path`, through a connection of its own as another program would; returns its id.
std::int64_t writeOutOfRange(const QString& path, const QString& table, std::int64_t owner,
                             const QString& name, const OutOfRangeEntry& entry);
