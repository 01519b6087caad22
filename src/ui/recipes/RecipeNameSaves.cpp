#include "RecipeNameSaves.h"

#include "core/recipes/RecipeOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

#include <utility>

namespace RecipeNameSaves {

NameDialog::Save create(AppSession& session, NewRecipe recipe) {
    return [&session, recipe = std::move(recipe)](NameDialog& dialog, const QString& name) {
        Recipes::Named created;
        if (!guarded(&dialog, [&] {
                created = Recipes::create(session.stores.recipes, name, recipe.ingredients, recipe.text,
                                          recipe.cookedWeight);
            }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(created.refusal);
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = Recipes::rename(session.stores.recipes, recipeId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(refusal);
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) {
        Recipes::Named copied;
        if (!guarded(&dialog, [&] { copied = Recipes::copy(session.stores.recipes, recipeId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(copied.refusal);
    };
}

} // namespace RecipeNameSaves
