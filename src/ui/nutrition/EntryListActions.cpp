#include "EntryListActions.h"

#include "core/app/AppSession.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/EntryEditDialog.h"

namespace EntryListActions {

void openProductSearch(QWidget* context, AppSession& session) {
    ProductSearchPage::open(context, session);
}

void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry) {
    EntryEditDialog::open(context, session, entry);
}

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
