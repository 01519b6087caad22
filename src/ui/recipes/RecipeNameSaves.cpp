/*
 * Supplies the functions that the Name Dialog runs on the entered name to create, rename or copy a
 * recipe. Each captures what it needs, does its work under guarded() and turns the result into an
 * outcome: a failure keeps the dialog open, and otherwise the refusal text decides, an empty one
 * meaning success.
 */
#include "RecipeNameSaves.h"

#include "core/recipes/RecipeOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"

#include <utility>

namespace RecipeNameSaves {

NameDialog::Save create(AppSession& session, NewRecipe recipe) {
    // The ingredients are moved into the returned function, which owns them until the dialog is
    // done; the session is held by reference.
    return [&session, recipe = std::move(recipe)](NameDialog& dialog, const QString& name) {
        Recipes::Named created;
        const std::uint64_t made = session.history.stepsMade();
        if (!guarded(&dialog, [&] {
                created = session.createRecipe(name, recipe.ingredients, recipe.text, recipe.cookedWeight);
            }))
            return NameSaveOutcome::stayOpen();
        // A refused name creates nothing, so the count and the undo offer appear only after
        // success.
        if (created.done())
            UndoMessage::show(&dialog, session.history, made,
                              QStringLiteral("Сохранено ") + QString::number(recipe.ingredients.size()) +
                                  QStringLiteral(" продуктов!"));
        return NameSaveOutcome::refusedUnlessEmpty(created.refusal);
    };
}

NameDialog::Save rename(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) {
        QString refusal;
        if (!guarded(&dialog, [&] { refusal = session.renameRecipe(recipeId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(refusal);
    };
}

NameDialog::Save copy(AppSession& session, std::int64_t recipeId) {
    return [&session, recipeId](NameDialog& dialog, const QString& name) {
        Recipes::Named copied;
        if (!guarded(&dialog, [&] { copied = session.copyRecipe(recipeId, name); }))
            return NameSaveOutcome::stayOpen();
        return NameSaveOutcome::refusedUnlessEmpty(copied.refusal);
    };
}

} // namespace RecipeNameSaves
