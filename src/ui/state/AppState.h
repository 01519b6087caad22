#pragma once

#include "core/nutrition/MealSlots.h"

#include <QObject>

#include <array>

// What the screens share for one run besides the data: the view alone (tab, open meal slots,
// full or short view, select mode, the search's scope). Nothing here is stored; a new start begins with these
// initial values. The data itself has owners of its own (AppSession), which say when it changes;
// where an entry goes travels with the request (EntryRoute), a detail page is opened with its
// item and dialogs are given their values when they open.
class AppState final : public QObject {
    Q_OBJECT
public:
    static constexpr int tabCount = 5;

    // Home screen.
    int currentTab = 0;
    // Where the product search looks (ProductSearch's scopes): every search of the run starts
    // where the last one was left.
    int searchScope = 0;
    std::array<bool, MealSlots::count> collapsedSlots{true, true, true, true, true};

    // View switches shared by every list; a change is told, so that every list follows.
    // The short view hides empty meal slots, and with them their add buttons.
    // A reference: row delegates read the view live while they paint.
    const bool& fullView() const { return m_fullView; }
    void setFullView(bool full);
    bool entrySelectMode() const { return m_entrySelectMode; }
    void setEntrySelectMode(bool on);

signals:
    void viewChanged();

private:
    bool m_fullView = true;
    bool m_entrySelectMode = false;
};
