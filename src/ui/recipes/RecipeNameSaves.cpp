/*
 * Makes the callbacks that the Name Dialog runs with the entered name. Each runs one recipe
 * operation under guarded() and turns its outcome into the text for the message line. The session
 * is held by reference and must outlive the callback.
 */
#include "RecipeNameSaves.h"

#include "core/recipes/RecipeOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace RecipeNameSaves {

namespace {

// Not empty, so it differs from success, yet it puts no words into the message line.
const QString recipeDatabaseFailed = QStringLiteral("\n");

} // namespace

NameDialog::Save create(AppSession& session, NewRecipe recipe) {
    // The callback owns the recipe and cannot change it, so after a refused name the next try uses
    // the same ingredients.
    return [&session, recipe = std::move(recipe)](NameDialog& dialog, const QString& name) -> QString {
        Recipes::Named created;
        if (!guarded(&dialog, [&] {
                created = Recipes::create(session.stores.recipes, name, recipe.ingredients, recipe.text,
                                          recipe.cookedWeight);
            }))
            return recipeDatabaseFailed;
        return created.refusal;
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) -> QString {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = Recipes::rename(session.stores.recipes, recipeId, name); }))
            return recipeDatabaseFailed;
        return refusal;
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) -> QString {
        Recipes::Named copied;
        if (!guarded(&dialog, [&] { copied = Recipes::copy(session.stores.recipes, recipeId, name); }))
            return recipeDatabaseFailed;
        return copied.refusal;
    };
}

} // namespace RecipeNameSaves
