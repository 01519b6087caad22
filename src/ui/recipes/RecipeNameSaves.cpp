#include "RecipeNameSaves.h"

#include "core/recipes/RecipeOperations.h"
#include "ui/kit/Guarded.h"
#include "ui/state/AppSession.h"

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
    return created.refusal;
}

QString renameRecipe(QWidget* context, AppSession& session, const QString& name) {
    QString refusal;
    if (!guarded(context, [&] {
            refusal =
                Recipes::renameRecipe(session.stores.recipes, session.state.recipesList.selectedId, name);
        }))
        return databaseFailed;
    return refusal;
}

QString copyRecipe(QWidget* context, AppSession& session, const QString& name) {
    AppState& state = session.state;
    state.currentRecipeId = state.recipesList.selectedId;
    Recipes::Named copied;
    if (!guarded(context,
                 [&] { copied = Recipes::copyRecipe(session.stores.recipes, state.currentRecipeId, name); }))
        return databaseFailed;
    return copied.refusal;
}

} // namespace RecipeNameSaves
