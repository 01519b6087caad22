#pragma once

#include "core/store/Profile.h"

#include <functional>

class ProfileStore;

namespace ProfileUpdate {

// Stores `changed` as the user's profile and returns it as it now is in force: with the id of its
// row and the limit and gram norms recomputed. A database error reaches the caller before anything
// is returned, so whoever shows the profile never shows a value that is not stored.
Profile store(ProfileStore& store, Profile changed);

// The profile as read, with the limit in force and the gram norms that follow from it.
Profile load(ProfileStore& store);

// Applies `change` to the profile as stored now and stores it, in one write: another program's
// change of a field `change` leaves alone is kept, never written over by a copy read before it.
// Returns the profile as it is then in force.
Profile edit(ProfileStore& store, const std::function<void(Profile&)>& change);

} // namespace ProfileUpdate
