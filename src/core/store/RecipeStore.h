#pragma once

#include "EntryTable.h"
#include "FollowedList.h"
#include "Name4.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

// Recipes: the headers (name4) and their ingredients (eat4, owned by the header's id).
class RecipeStore {
public:
    explicit RecipeStore(DatabaseFile& file);

    // Every recipe header ordered by name (equal names by id).
    QList<Name4> loadRecipes();
    // The same kept for a list that shows them, and brought up to date from what changed.
    std::unique_ptr<FollowedList<Name4>> followRecipes();
    std::optional<Name4> loadRecipe(std::int64_t recipeId);
    QList<Eat> loadEntries(std::int64_t recipeId) { return m_entries.load(recipeId); }
    // A new header (its id is ignored) with copies of `ingredients`, all or none; returns the new id.
    std::int64_t createRecipe(const Name4& header, const QList<Eat>& ingredients);
    // Replaces the header row of header.id.
    void saveRecipe(const Name4& header);
    // Replaces it only where it differs from the row stored, value for value (a value of another
    // kind differs too); returns whether it wrote.
    bool saveChangedRecipe(const Name4& header);
    void renameRecipe(std::int64_t recipeId, const QString& name);
    // A new recipe named `name` with copies of the ingredients of `recipeId`; returns the new id.
    std::int64_t copyRecipe(std::int64_t recipeId, const QString& name);
    // The header and its ingredients, all or none.
    void deleteRecipe(std::int64_t recipeId);
    // How many headers carry exactly this name (case and spaces count).
    int countNamed(const QString& name);
    int countEntries(std::int64_t recipeId);
    // Copies of `ingredients` as new rows of `recipeId` and the header saved, all or none.
    void addEntries(const Name4& header, const QList<Eat>& ingredients);

    void saveEntry(const Eat& entry) { m_entries.save(entry); }
    void deleteEntry(std::int64_t id) { m_entries.remove(id); }

private:
    DatabaseFile& m_file;
    EntryTable m_entries;
};
