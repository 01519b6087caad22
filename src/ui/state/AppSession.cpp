#include "AppSession.h"

#include "core/buffer/BufferOperations.h"
#include "core/buffer/CalorieFit.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/TableChanges.h"

void AppSession::saveEntry(const Eat& entry) {
    if (state.activeListMode == ListMode::Buffer)
        buffer.edit([&](QList<Eat>& entries) { Buffer::saveEntry(entries, entry); });
    else
        stores.saveEntry(state.activeListMode, entry);
}

void AppSession::deleteEntry(std::int64_t id) {
    if (state.activeListMode == ListMode::Buffer)
        buffer.edit([&](QList<Eat>& entries) { Buffer::deleteEntry(entries, id); });
    else
        stores.deleteEntry(state.activeListMode, id);
}

int AppSession::deleteMarkedEntries(const EntryListModel& model) {
    if (model.mode() != ListMode::Buffer) {
        for (const Eat& entry : model.selectedEntries()) {
            if (entry.id) {
                state.activeListMode = model.mode();
                break;
            }
        }
    }
    if (model.mode() == ListMode::Buffer)
        return buffer.edit(
            [&](QList<Eat>& entries) { return Buffer::deleteMarkedEntries(entries, stores, model); });
    // One by one in the file, told once.
    const TableChanges::Hold held(database.connection());
    QList<Eat> untouched = buffer.entries();
    return Buffer::deleteMarkedEntries(untouched, stores, model);
}

void AppSession::insertIntoDay() {
    buffer.edit([&](QList<Eat>& entries) { Buffer::insertIntoDay(entries, day.number(), stores.day); });
}

CalorieFitResult AppSession::calorieFit(const EntryListModel& bufferModel) {
    return buffer.edit([&](QList<Eat>& entries) {
        return Buffer::calorieFit(entries, bufferModel, profile.get().limitCalo);
    });
}

ProductSearch::EntryTarget AppSession::entryTarget() const {
    return {state.activeListMode, day.number(), state.currentRationId, state.currentRecipeId,
            state.activeMealSlot};
}
