#pragma once

#include "core/store/Eat.h"
#include "ui/kit/NameDialog.h"

#include <QList>

#include <cstdint>

class AppSession;

// What the Name Dialog does with a recipe's name. Each save is done, refuses a name another
// recipe has, or keeps the dialog open when the database failed (that is told in a message bar).
namespace RecipeNameSaves {

// What a new recipe is made of: its ingredients and, when it came from a workbook, that
// workbook's description and cooked weight.
struct NewRecipe {
    QList<Eat> ingredients;
    QString text;
    double cookedWeight = 0;
};

// A recipe of `recipe`.
NameDialog::Save create(AppSession& session, NewRecipe recipe);
// Recipe `recipeId` gets the name.
NameDialog::Save rename(AppSession& session, std::int64_t recipeId);
// A copy of recipe `recipeId` with its description, cooked weight, values and ingredients.
NameDialog::Save copy(AppSession& session, std::int64_t recipeId);

} // namespace RecipeNameSaves
