/*
 * Joins the shared AppState to the stores and the Buffer operations, so that screens can act
 * without passing the day, the list or the profile each time. Results that several pages need are
 * written back to the state, while the rest is returned. The caller must therefore set currentDay
 * and activeListMode before the operations that read them. Errors are not caught here and pass on
 * to the caller.
 */
#include "AppSession.h"

#include "core/buffer/BufferOperations.h"
#include "core/buffer/CalorieFit.h"
#include "core/nutrition/EntryListModel.h"
#include "core/profile/ProfileUpdate.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSession, "pelmora.store")

void AppSession::loadProfile() {
    state.activeProfile = ProfileUpdate::load(stores.profile);
    qCDebug(lcSession).noquote() << state.activeProfile.toString();
}

void AppSession::storeProfile(const Profile& changed) {
    // The assignment runs only after the store call has returned, so an exception leaves the old
    // profile in force.
    state.activeProfile = ProfileUpdate::store(stores.profile, changed);
}

QList<Eat> AppSession::loadDayEntries() {
    // One load yields both parts: the notes go to the shared state, the entries only to the
    // caller.
    DayEntries day = stores.day.loadDayEntries(state.currentDay);
    state.currentNotes = day.notes;
    return day.entries;
}

Notes AppSession::loadNotes() {
    state.currentNotes = stores.day.loadNotes(state.currentDay);
    return state.currentNotes;
}

int AppSession::updateNotesWeight(double weight) {
    return stores.day.updateNotesWeight(state.currentDay, weight);
}

int AppSession::updateNotesNote(const QString& note) {
    return stores.day.updateNotesNote(state.currentDay, note);
}

void AppSession::saveEntry(const Eat& entry) {
    // The Buffer lives in memory and has no table, so it is split off before the stores are asked.
    if (state.activeListMode == ListMode::Buffer)
        Buffer::saveEntry(state.bufferEntries, entry);
    else
        stores.saveEntry(state.activeListMode, entry);
}

void AppSession::deleteEntry(std::int64_t id) {
    if (state.activeListMode == ListMode::Buffer)
        Buffer::deleteEntry(state.bufferEntries, id);
    else
        stores.deleteEntry(state.activeListMode, id);
}

// Goes by the model's mode, not by activeListMode, to tell which list is shown. For a table,
// activeListMode follows the model only if at least one selected entry has an id. With nothing
// selected, or with the Buffer shown, it stays as it was.
int AppSession::deleteMarkedEntries(const EntryListModel& model) {
    if (model.mode() != ListMode::Buffer) {
        for (const Eat& entry : model.selectedEntries()) {
            if (entry.id) {
                state.activeListMode = model.mode();
                break;
            }
        }
    }
    return Buffer::deleteMarkedEntries(state.bufferEntries, stores, model);
}

void AppSession::insertIntoDay() {
    Buffer::insertIntoDay(state.bufferEntries, state.currentDay, stores.day);
}

void AppSession::clearBuffer() {
    Buffer::clearBuffer(state.bufferEntries);
    // Comes after the emptying because it also calls keepBuffer, which has to see the list already
    // empty.
    state.markAllTabsStale();
}

CalorieFitResult AppSession::calorieFit(const EntryListModel& bufferModel) {
    return Buffer::calorieFit(state.bufferEntries, bufferModel, state.activeProfile.limitCalo);
}

ProductSearch::EntryTarget AppSession::entryTarget() const {
    return {state.activeListMode, state.currentDay, state.currentRationId, state.currentRecipeId,
            state.activeMealSlot};
}

Workbook::ReadResult AppSession::readWorkbookFile(const QString& path) {
    Workbook::ReadResult result = Workbook::readWorkbookFile(path);
    keepWorkbookRead(result);
    return result;
}

void AppSession::keepWorkbookRead(const Workbook::ReadResult& result) {
    // Results are kept in three steps: a failed read changes nothing, a read without a sheet
    // changes at most pickedFileName, and a full read also replaces the four fields below
    // together, so entries never mix with another file's title or weight.
    if (!result.ok())
        return;
    if (!result.pickedFileName.isEmpty())
        state.pickedFileName = result.pickedFileName;
    if (!result.sheetRead)
        return;
    state.transferEntries = result.entries;
    state.recipeTitle = result.recipeTitle;
    state.importedRecipeWeight = result.importedRecipeWeight;
    state.importedRecipeText = result.importedRecipeText;
}
