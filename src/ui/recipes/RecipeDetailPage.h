#pragma once

#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/MenuButton.h"

class AppSession;
class QLabel;
class QMenu;
class QToolButton;
class RecipeDetailBody;

// One recipe over the whole window: its ingredients, balance, values per 100 g of the cooked
// dish, cooked weight and description. Every rebuild reloads the ingredients and stores the
// header with values recomputed from them, so the header always agrees with its ingredients.
// The back button (and Escape) closes it and refreshes the recipes tab.
class RecipeDetailPage final : public FullPageOverlay {
    Q_OBJECT
public:
    // Opens currentRecipe (currentRecipeId, recipeTitle set by the caller).
    RecipeDetailPage(QWidget* context, AppSession& session);
    static RecipeDetailPage* open(QWidget* context, AppSession& session);

    void rebuild();
    void back();
    // Redraws the Buffer counter after the Buffer changed without a rebuild.
    RecipeDetailBody* body() const { return m_body; }
    QToolButton* menuButton() const { return m_menuButton; }
    // Opens the menu below its button (also what a click does).
    QMenu* openMenu();
    void buildMenu(QMenu* menu);

protected:
    void escapePressed() override { back(); }

private:
    QWidget* buildHeader();

    AppSession& m_session;
    QLabel* m_title = nullptr;
    QWidget* m_counter = nullptr;
    MenuButton* m_menuButton = nullptr;
    RecipeDetailBody* m_body = nullptr;
};
