#pragma once

#include "RefreshHook.h"
#include "core/nutrition/MealSlots.h"
#include "core/recipes/RecipesList.h"
#include "core/store/Eat.h"
#include "core/store/Food.h"
#include "core/store/ListMode.h"
#include "core/store/Name4.h"
#include "core/store/Notes.h"
#include "core/store/Profile.h"
#include "core/store/TemplateName.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// The working state the pages share for one run. Nothing here is stored; a new start begins
// with these initial values. One object, owned by the application and passed by reference.
// It belongs to the screens: the core never sees it.
struct AppState {
    static constexpr int tabCount = 5;

    // Shown day and the data loaded for it.
    std::int64_t currentDay = 0;
    Profile activeProfile; // always the same object, updated in place
    Notes currentNotes;

    // Entry lists handed between pages.
    QList<Eat> bufferEntries;
    QList<Eat> transferEntries;

    // Home screen.
    int currentTab = 0;
    std::array<bool, tabCount> staleTabs{};
    std::array<bool, MealSlots::count> collapsedSlots{true, true, true, true, true};

    // Routing of the next entry operation and the dialogs that follow it.
    ListMode activeListMode = ListMode::Day;
    int activeMealSlot = 0;
    QString entryDialogTitle;
    std::int64_t currentRationId = 0;
    TemplateName currentRation;
    std::int64_t currentRecipeId = 0;
    Name4 currentRecipe;
    RecipesList recipesList; // the rows of the recipes tab and their selection

    // View switches shared by every list.
    bool fullView = true; // the short view hides empty meal slots, and with them their add buttons
    bool entrySelectMode = false;

    // Names and workbook exchange.
    QString pendingName;
    QString pickedFileName;
    QString recipeTitle;
    std::int64_t importedRecipeWeight = 0;
    QString importedRecipeText;

    // Catalogue pages.
    int productSearchScope = 0;
    bool generalProductsSelected = true;
    Food currentProduct; // the product being copied under a new name
    std::array<QString, 2> productFilterWords;

    // Refresh hooks of the pages: each registered once by the page that owns it.
    RefreshHook refreshHome;
    RefreshHook refreshPlanTab;
    RefreshHook refreshDay;
    RefreshHook refreshWeight;
    RefreshHook refreshValueOpener;
    RefreshHook refreshBuffer;
    RefreshHook refreshRationsList;
    RefreshHook refreshRationDetail;
    RefreshHook refreshRecipesList;
    RefreshHook refreshRecipeDetail;
    RefreshHook refreshProducts;
    // Writes the Buffer to its file when it changed; every change of the Buffer ends in
    // markAllTabsStale or a rebuild of the Buffer tab, which call it.
    RefreshHook keepBuffer;
    // The list to rebuild after a recipe or a ration was created from the Name Dialog.
    RefreshHook afterCreateRefresh;

    void markAllTabsStale() {
        staleTabs.fill(true);
        call(keepBuffer);
    }

    // The hook of the screen that shows a list: the day, the ration, the Buffer or the recipe.
    const RefreshHook& listHook(ListMode mode) const;
    // The hook of a tab of the home screen.
    const RefreshHook& tabHook(int tab) const;

    // Runs the hook when a page has registered it and is still there.
    static void call(const RefreshHook& hook) { hook(); }
};
