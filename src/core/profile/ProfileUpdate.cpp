#include "ProfileUpdate.h"

#include "CalorieLimit.h"
#include "core/store/ProfileStore.h"

namespace ProfileUpdate {

Profile store(ProfileStore& store, Profile changed) {
    const std::int64_t id = store.saveProfile(changed);
    // A profile that was never loaded gets the row just made, so the next save replaces it.
    if (!changed.id)
        changed.id = id;
    CalorieLimit::recompute(changed);
    return changed;
}

Profile load(ProfileStore& store) {
    Profile profile = store.loadProfile();
    CalorieLimit::recompute(profile);
    return profile;
}

Profile edit(ProfileStore& store, const std::function<void(Profile&)>& change) {
    Profile stored;
    store.inOneWrite([&] {
        Profile changed = load(store);
        change(changed);
        stored = ProfileUpdate::store(store, std::move(changed));
    });
    return stored;
}

} // namespace ProfileUpdate
