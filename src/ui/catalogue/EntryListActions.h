#pragma once

class AppSession;
class EntryListBody;

// What the entry lists do beyond themselves: search a product to add, and edit an entry.
namespace EntryListActions {

// The body's add requests open the product search page, its edit requests the entry edit dialog
// on a copy of the entry; each goes where the request's route says.
void attach(EntryListBody* body, AppSession& session);

} // namespace EntryListActions
