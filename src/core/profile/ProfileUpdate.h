#pragma once

#include "core/store/Profile.h"

class CatalogueStore;
struct AppState;

namespace ProfileUpdate {

// Stores `changed` as the user's profile and only then makes it the active one, with the limit in
// force and the gram norms recomputed. A database error reaches the caller and leaves
// activeProfile as it was, so the screens never show a value that is not stored.
void store(CatalogueStore& store, AppState& state, Profile changed);

} // namespace ProfileUpdate
