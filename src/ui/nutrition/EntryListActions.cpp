#include "EntryListActions.h"

#include "app/AppSession.h"

namespace EntryListActions {

void openProductSearch(QWidget*, AppSession&) {}

void openEntryEditor(QWidget*, AppSession&, const Eat&) {}

void refreshByMode(AppSession& session) {
    const AppState& state = session.state;
    switch (state.activeListMode) {
    case 1:
        AppState::call(state.refreshDay);
        break;
    case 2:
        AppState::call(state.refreshRationDetail);
        break;
    case 3:
        AppState::call(state.refreshBuffer);
        break;
    case 4:
        AppState::call(state.refreshRecipeDetail);
        break;
    default:
        break;
    }
}

} // namespace EntryListActions
