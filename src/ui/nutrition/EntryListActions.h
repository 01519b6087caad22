#pragma once

#include "core/store/Eat.h"

class AppSession;
class QWidget;

// What the entry lists do beyond themselves: search a product to add, edit an entry, and after a
// save or a delete refresh the screen of the list mode that was active.
namespace EntryListActions {

// The product search page for activeMealSlot and activeListMode (set by the caller).
void openProductSearch(QWidget* context, AppSession& session);
// The entry edit dialog on a copy of `entry`.
void openEntryEditor(QWidget* context, AppSession& session, const Eat& entry);
// After a save or delete: the day, the ration, the Buffer or the recipe, by activeListMode.
void refreshByMode(AppSession& session);

} // namespace EntryListActions
