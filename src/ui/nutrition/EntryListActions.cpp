#include "EntryListActions.h"

#include "ui/app/AppSession.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/EntryEditDialog.h"

namespace EntryListActions {

void openProductSearch(QWidget* context, AppSession& session) {
    ProductSearchPage::open(context, session);
}

void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry) {
    EntryEditDialog::open(context, session, entry);
}

} // namespace EntryListActions
