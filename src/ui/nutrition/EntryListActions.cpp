/*
 * Forwards to the static open() of the search page and the edit dialog, so the lists need not
 * include either class.
 */
#include "EntryListActions.h"

#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/EntryEditDialog.h"
#include "ui/state/AppSession.h"

namespace EntryListActions {

void openProductSearch(QWidget* context, AppSession& session) {
    ProductSearchPage::open(context, session);
}

void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry) {
    EntryEditDialog::open(context, session, entry);
}

} // namespace EntryListActions
