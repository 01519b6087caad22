#pragma once

class AppSession;
class QMenu;
class RecipeDetailPage;

// The menu of an open recipe: the view switch, moving ingredients between the recipe and the
// Buffer, the export, selection and deleting the selected ingredients. Built anew on every
// opening.
namespace RecipeDetailMenu {

void build(QMenu* menu, AppSession& session, RecipeDetailPage& page);
// «Рецепт в Excel», as the menu's item does.
void exportRecipe(AppSession& session, RecipeDetailPage& page);

} // namespace RecipeDetailMenu
