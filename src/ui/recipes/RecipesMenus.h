#pragma once

class AppSession;
class QMenu;
class RecipesListPage;

// The menus of the recipes tab, built anew on every opening: the tab menu of the app bar (view,
// creating a recipe, selection) and the item menu of one recipe (to the Buffer, rename, copy,
// delete).
namespace RecipesMenus {

void buildTabMenu(QMenu* menu, AppSession& session, RecipesListPage* page);
void buildItemMenu(QMenu* menu, AppSession& session, RecipesListPage* page, int index);

} // namespace RecipesMenus
