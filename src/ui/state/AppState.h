#pragma once

#include "core/nutrition/MealSlots.h"
#include "core/store/ListMode.h"
#include "core/store/Name4.h"
#include "core/store/TemplateName.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

// What the screens share for one run besides the data: the view (tab, open meal slots, full or
// short view, select mode) and where the next entry operation goes (the list, meal slot, ration
// or recipe open). Nothing here is stored; a new start begins with these initial values. The
// data itself has owners of its own (AppSession), which say when it changes; dialogs are given
// their values when they open.
class AppState final : public QObject {
    Q_OBJECT
public:
    static constexpr int tabCount = 5;

    // Home screen.
    int currentTab = 0;
    std::array<bool, MealSlots::count> collapsedSlots{true, true, true, true, true};

    // View switches shared by every list; a change is told, so that every list follows.
    // The short view hides empty meal slots, and with them their add buttons.
    // A reference: row delegates read the view live while they paint.
    const bool& fullView() const { return m_fullView; }
    void setFullView(bool full);
    bool entrySelectMode() const { return m_entrySelectMode; }
    void setEntrySelectMode(bool on);

    // Routing of the next entry operation and the dialogs that follow it.
    ListMode activeListMode = ListMode::Day;
    int activeMealSlot = 0;
    QString entryDialogTitle;
    std::int64_t currentRationId = 0;
    TemplateName currentRation;
    std::int64_t currentRecipeId = 0;
    Name4 currentRecipe;
    QString recipeTitle; // of the recipe open

signals:
    void viewChanged();

private:
    bool m_fullView = true;
    bool m_entrySelectMode = false;
};
