#pragma once

#include "core/store/Eat.h"
#include "core/store/Name4.h"
#include "core/store/Notes.h"
#include "core/store/Profile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

// A page's rebuild callback. Empty until the page first builds; callers skip an empty hook.
using RefreshHook = std::function<void()>;

// The working state the pages share for one run. Nothing here is stored; a new start begins
// with these initial values. One object, owned by the application and passed by reference.
struct AppState {
    static constexpr int tabCount = 5;
    static constexpr int slotCount = 5;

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
    std::array<bool, slotCount> collapsedSlots{true, true, true, true, true};

    // Routing of the next entry operation and the dialogs that follow it.
    int activeListMode = 1; // 1 day (eat), 2 ration (eat2), 3 Buffer, 4 recipe (eat4)
    int activeMealSlot = 0;
    QString entryDialogTitle;
    std::int64_t currentRationId = 0;
    std::int64_t currentRecipeId = 0;
    Name4 currentRecipe;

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
    std::array<QString, 2> productFilterWords;

    // Refresh hooks of the pages.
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

    static const QStringList& mealSlotNames();

    void markAllTabsStale() { staleTabs.fill(true); }

    // Runs the hook when a page has registered it.
    static void call(const RefreshHook& hook) {
        if (hook)
            hook();
    }
};
