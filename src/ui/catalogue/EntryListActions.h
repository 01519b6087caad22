#pragma once

class AppSession;
class EntryListBody;

// What the entry lists do beyond themselves: search a product to add, and edit an entry.
namespace EntryListActions {

// The body's add requests open the product search page (for activeMealSlot and activeListMode,
// set by the list), its edit requests the entry edit dialog on a copy of the entry.
void attach(EntryListBody* body, AppSession& session);

} // namespace EntryListActions
