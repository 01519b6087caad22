/*
 * Connects an entry list's add and edit requests to the search page and the edit dialog, passing
 * the request's route on unchanged.
 */
#include "EntryListActions.h"

#include "ProductSearchPage.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/state/AppSession.h"

namespace EntryListActions {

// `body` is also the connections' context object, so they end with it. The session is captured by
// reference and must outlive the body.
void attach(EntryListBody* body, AppSession& session) {
    QObject::connect(body, &EntryListBody::addRequested, body, [body, &session](const EntryRoute& route) {
        ProductSearchPage::open(body, session, route);
    });
    QObject::connect(body, &EntryListBody::editRequested, body,
                     [body, &session](const EntryRoute& route, const Eat& entry) {
                         EntryEditDialog::open(body, session, route, entry);
                     });
}

} // namespace EntryListActions
