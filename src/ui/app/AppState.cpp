/*
 * Finds the refresh hook that belongs to a list mode or to a home tab index.
 */
#include "AppState.h"

const RefreshHook& AppState::listHook(ListMode mode) const {
    switch (mode) {
    case ListMode::Day:
        return refreshDay;
    case ListMode::Ration:
        return refreshRationDetail;
    case ListMode::Buffer:
        return refreshBuffer;
    case ListMode::Recipe:
        return refreshRecipeDetail;
    }
    return refreshDay;
}

const RefreshHook& AppState::tabHook(int tab) const {
    // Static because a reference to it is returned. Index 2 gives refreshBuffer, while -1 or 5
    // gives this empty hook, whose call does nothing.
    static const RefreshHook none;
    const std::array<const RefreshHook*, tabCount> hooks = {
        &refreshPlanTab, &refreshRationsList, &refreshBuffer, &refreshRecipesList, &refreshProducts};
    return tab >= 0 && tab < tabCount ? *hooks[static_cast<std::size_t>(tab)] : none;
}
