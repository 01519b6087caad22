#include "RecipeNameSaves.h"

#include "core/recipes/RecipeOperations.h"
#include "ui/app/AppSession.h"
#include "ui/app/Guarded.h"

namespace RecipeNameSaves {

namespace {

const QString databaseFailed = QStringLiteral("\n");

} // namespace

QString createRecipe(QWidget* context, AppSession& session, const QString& name) {
    AppState& state = session.state;
    Recipes::Named created;
    if (!guarded(context, [&] {
            created = Recipes::createRecipe(session.stores.recipes, name, state.transferEntries,
                                            state.importedRecipeText,
                                            static_cast<double>(state.importedRecipeWeight));
        }))
        return databaseFailed;
    if (created.id)
        AppState::call(state.refreshRecipesList);
    return created.refusal;
}

QString renameRecipe(QWidget* context, AppSession& session, const QString& name) {
    QString refusal;
    if (!guarded(context, [&] {
            refusal =
                Recipes::renameRecipe(session.stores.recipes, session.state.recipesList.selectedId, name);
        }))
        return databaseFailed;
    if (refusal.isEmpty())
        AppState::call(session.state.refreshRecipesList);
    return refusal;
}

QString copyRecipe(QWidget* context, AppSession& session, const QString& name) {
    AppState& state = session.state;
    state.currentRecipeId = state.recipesList.selectedId;
    Recipes::Named copied;
    if (!guarded(context,
                 [&] { copied = Recipes::copyRecipe(session.stores.recipes, state.currentRecipeId, name); }))
        return databaseFailed;
    if (copied.id)
        AppState::call(state.refreshRecipesList);
    return copied.refusal;
}

} // namespace RecipeNameSaves
