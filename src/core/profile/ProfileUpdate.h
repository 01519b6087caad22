#pragma once

#include "core/store/Profile.h"

class ProfileStore;

namespace ProfileUpdate {

// Stores `changed` as the user's profile and returns it as it now is in force: with the id of its
// row and the limit and gram norms recomputed. A database error reaches the caller before anything
// is returned, so whoever shows the profile never shows a value that is not stored.
Profile store(ProfileStore& store, Profile changed);

// The profile as read, with the limit in force and the gram norms that follow from it.
Profile load(ProfileStore& store);

} // namespace ProfileUpdate
