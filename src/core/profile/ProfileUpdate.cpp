#include "ProfileUpdate.h"

#include "CalorieLimit.h"
#include "core/app/AppState.h"
#include "core/store/CatalogueStore.h"

namespace ProfileUpdate {

void store(CatalogueStore& store, AppState& state, Profile changed) {
    const std::int64_t id = store.saveProfile(changed);
    // A profile that was never loaded gets the row just made, so the next save replaces it.
    if (!changed.id)
        changed.id = id;
    changed.copyInto(state.activeProfile);
    CalorieLimit::recompute(state.activeProfile);
}

} // namespace ProfileUpdate
