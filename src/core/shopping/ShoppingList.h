#pragma once

#include "ShoppingRow.h"
#include "core/store/Eat.h"

#include <QHash>
#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

// The shopping list of a range of days: every food planned in the diary on those days, summed by
// name as the product search folds names (letter case and ё/е ignored), the name shown as first
// written, whole grams rounded up, ordered by name, with the number of days each is planned on.
namespace Shopping {

// A recipe planned as a food is bought as its ingredients (the default) or as the dish.
enum class RecipeView { Ingredients, Dishes };

// What the expansion of a planned recipe needs.
struct Recipe {
    double cookedWeight = 0; // 0: not set, the ingredients' sum stands for it
    QList<Eat> ingredients;
};

// The key names are summed by: trimmed, upper case, Ё as Е.
QString foldedName(const QString& name);

// Grams to buy: the sum rounded up to a whole gram. A sum a rounding error above a whole gram
// (300.0000000001) stays that gram.
std::int64_t wholeGramsUp(double grams);

// The list of `planned` (entries in the order they were written; day and weight used), the
// recipes keyed by foldedName(). A planned recipe of `view` Ingredients becomes its ingredients,
// each scaled by planned weight / cooked weight, or / the sum of its ingredients where no cooked
// weight is set; an ingredient that is a recipe in turn becomes its own ingredients the same way,
// at any depth. A recipe with neither (no ingredients) stays a dish, and so does a recipe met
// again inside its own expansion (it contains itself, directly or through others): it is listed
// as the dish where it comes round, with the grams asked for there.
QList<ShoppingRow> build(const QList<Eat>& planned, const QHash<QString, Recipe>& recipes, RecipeView view);

// The list of the days firstDay..lastDay of the diary (eat), recipes from name4/eat4 (an entry or
// an ingredient is a recipe when its name folds as a recipe's does; of two recipes that fold
// alike the older one counts). Empty when lastDay < firstDay. Throws SQLite::Exception when the
// database cannot be read.
QList<ShoppingRow> load(SQLite::Database& db, std::int64_t firstDay, std::int64_t lastDay, RecipeView view);

// A text that changes whenever the list does.
QString signature(const QList<ShoppingRow>& rows);

// A text that changes whenever what the row asks to buy does (grams, days, dish): a tick of the
// row is kept while it stays the same.
QString rowMark(const ShoppingRow& row);

// "Список покупок 05.03.2024 – 11.03.2024", or with one date for a single day.
QString title(std::int64_t firstDay, std::int64_t lastDay);

} // namespace Shopping
