#include "EntryListActions.h"

#include "ProductSearchPage.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/state/AppSession.h"

namespace EntryListActions {

void openProductSearch(QWidget* context, AppSession& session) {
    ProductSearchPage::open(context, session);
}

void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry) {
    EntryEditDialog::open(context, session, entry);
}

void attach(EntryListBody* body, AppSession& session) {
    QObject::connect(body, &EntryListBody::addRequested, body,
                     [body, &session] { openProductSearch(body, session); });
    QObject::connect(body, &EntryListBody::editRequested, body,
                     [body, &session](const Eat& entry) { openEntryEditor(body, session, entry); });
}

} // namespace EntryListActions
