/*
 * Keeps the values in a recipe's header in step with its ingredients. create, recompute and
 * addBufferToRecipe share one path: the ingredient list goes through EntryListModel for its
 * totals, computeRecipeValues turns these into header values, and the store receives the result.
 * Name refusals come back as text, while a header without an id throws, since there is no row to
 * work on.
 */
#include "RecipeOperations.h"

#include "RecipeValues.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/RecipeStore.h"

#include <algorithm>
#include <stdexcept>

namespace Recipes {

namespace {

EntryListModel modelOf(const QList<Eat>& ingredients) {
    // A recipe model has only the group of slot 0 and drops entries with another clock, so entries
    // must arrive with clock 0 or they are missing from the totals.
    EntryListModel model(ListMode::Recipe);
    model.setEntries(ingredients);
    return model;
}

} // namespace

QString duplicateNameMessage() {
    return QStringLiteral("Такой рецепт уже существует,\nукажите другое название");
}

// The list is taken by value, so the caller's entries keep their slots.
QList<Eat> asIngredients(QList<Eat> entries) {
    for (Eat& entry : entries)
        entry.clock = 0;
    return entries;
}

Named create(RecipeStore& store, const QString& name, const QList<Eat>& entries, const QString& desc,
             double cookedWeight) {
    if (store.countNamed(name) > 0)
        return {0, duplicateNameMessage()};
    const QList<Eat> ingredients = asIngredients(entries);
    Name4 header;
    header.name = name;
    header.desc = desc;
    header.weight = cookedWeight;
    // The cooked weight must be in the header before this call, as the values are per 100 g of it:
    // 500 kcal in a dish of 250 g gives 200.
    computeRecipeValues(modelOf(ingredients).totals(), header);
    return {store.createRecipe(header, ingredients), QString()};
}

QString rename(RecipeStore& store, std::int64_t recipeId, const QString& name) {
    if (store.countNamed(name) > 0)
        return duplicateNameMessage();
    store.renameRecipe(recipeId, name);
    return QString();
}

Named copy(RecipeStore& store, std::int64_t recipeId, const QString& name) {
    if (store.countNamed(name) > 0)
        return {0, duplicateNameMessage()};
    return {store.copyRecipe(recipeId, name), QString()};
}

Recomputed recompute(RecipeStore& store, Name4 header) {
    if (!header.id)
        throw std::invalid_argument("a recipe header without id");
    QList<Eat> ingredients = store.loadEntries(*header.id);
    computeRecipeValues(modelOf(ingredients).totals(), header);
    // Opening a recipe recomputes it: a header that agrees already is left as it is, so that
    // nothing that shows recipes reads anew.
    store.saveChangedRecipe(header);
    return {header, ingredients};
}

Buffer::Copied addToBuffer(QList<Eat>& buffer, std::int64_t recipeId, RecipeStore& store) {
    const QList<Eat> entries = store.loadEntries(recipeId);
    Buffer::Copied copied;
    for (Eat entry : entries) {
        // Checked before each append, so a Buffer already at or past the limit takes nothing and
        // every ingredient counts as left out.
        if (buffer.size() >= entryLimit) {
            copied.leftOut = static_cast<int>(entries.size()) - copied.added;
            break;
        }
        entry.id.reset();
        entry.day = 0;
        buffer.append(entry);
        ++copied.added;
    }
    Buffer::sortBuffer(buffer);
    return copied;
}

int addAllToBuffer(QList<Eat>& buffer, const QList<std::int64_t>& recipeIds, RecipeStore& store) {
    // Read them all before the Buffer changes, so a failing read adds nothing.
    QList<Eat> entries;
    for (std::int64_t id : recipeIds)
        entries.append(store.loadEntries(id));
    Buffer::appendToBuffer(buffer, entries);
    return static_cast<int>(entries.size());
}

Added addBufferToRecipe(const QList<Eat>& buffer, RecipeStore& store, const Name4& header) {
    if (!header.id)
        throw std::invalid_argument("a recipe header without id");
    const QList<Eat> stored = store.loadEntries(*header.id);
    // A recipe may already hold more than the limit; max keeps room from going negative, which
    // first() does not accept.
    const int room = std::max(0, entryLimit - store.countEntries(*header.id));
    // With 45 ingredients stored and 8 entries in the Buffer, room is 5 and the first 5 are taken;
    // min covers a Buffer shorter than the room.
    const QList<Eat> added = asIngredients(buffer.first(std::min<qsizetype>(room, buffer.size())));
    Added result{header, static_cast<int>(added.size())};
    if (added.isEmpty())
        return result;
    // The values describe the whole dish, so the totals need old and new ingredients together.
    // `stored` was read before the insert, so each new one counts once.
    computeRecipeValues(modelOf(stored + added).totals(), result.header);
    store.addEntries(result.header, added);
    return result;
}

} // namespace Recipes
