#pragma once

#include "core/buffer/BufferOperations.h"
#include "core/store/Eat.h"
#include "core/store/Name4.h"
#include "core/store/NamedResult.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class RecipeStore;

// The operations on whole recipes. Every one that changes ingredients stores the header with
// values recomputed from them, so name4 always agrees with eat4.
namespace Recipes {

// A recipe never holds more ingredients than this through "Буфер добавить в рецепт", and the
// Buffer never grows past it through "Добавить к Буферу".
constexpr int entryLimit = 50;

// The refusal of a name some recipe already has.
QString duplicateNameMessage();

using Named = NamedResult;

// The recipe's ingredients as a recipe shows them: the one group of slot 0.
QList<Eat> asIngredients(QList<Eat> entries);

// A new recipe `name` of copies of `entries` (each becomes an ingredient of slot 0 with a new id,
// whatever id it carried), with the description and cooked weight given and the values computed,
// all in one transaction. Refused when the name is taken.
Named create(RecipeStore& store, const QString& name, const QList<Eat>& entries, const QString& desc,
             double cookedWeight);
// Empty when renamed; otherwise the refusal (also for the recipe's own name).
QString rename(RecipeStore& store, std::int64_t recipeId, const QString& name);
// A new recipe `name` with the description, cooked weight and values of `recipeId` and copies of
// its ingredients. Refused when the name is taken.
Named copy(RecipeStore& store, std::int64_t recipeId, const QString& name);

// `header` with values computed from the stored ingredients of its id, stored where it differs
// from the row; returns it and the ingredients.
struct Recomputed {
    Name4 header;
    QList<Eat> ingredients;
};
Recomputed recompute(RecipeStore& store, Name4 header);

// Copies of the recipe's ingredients (in slot and name order; without id, day 0) appended to the
// Buffer until it holds entryLimit entries; then the Buffer is sorted. Returns how many went in
// and how many were left out.
Buffer::Copied addToBuffer(QList<Eat>& buffer, std::int64_t recipeId, RecipeStore& store);
// Copies of the ingredients of each recipe in turn, as stored (id, day, clock kept); no limit and
// no sorting. All are read before the Buffer changes. Returns the number appended.
int addAllToBuffer(QList<Eat>& buffer, const QList<std::int64_t>& recipeIds, RecipeStore& store);
// Copies of the Buffer's entries, in Buffer order, as new ingredients of the recipe (slot 0)
// until it holds entryLimit; the Buffer is not changed. The header is stored with the values of
// the new ingredient list, in the same transaction. Returns the header and how many were added.
struct Added {
    Name4 header;
    int count = 0;
};
Added addBufferToRecipe(const QList<Eat>& buffer, RecipeStore& store, const Name4& header);

} // namespace Recipes
