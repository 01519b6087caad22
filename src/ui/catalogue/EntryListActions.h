#pragma once

#include "core/store/Eat.h"

class AppSession;
class EntryListBody;
class QWidget;

// What the entry lists do beyond themselves: search a product to add and edit an entry.
namespace EntryListActions {

// The product search page for activeMealSlot and activeListMode (set by the caller).
void openProductSearch(QWidget* context, AppSession& session);
// The entry edit dialog on a copy of `entry`.
void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry);
// The body's add and edit requests open the search page and the edit dialog.
void attach(EntryListBody* body, AppSession& session);

} // namespace EntryListActions
