#include "BufferOperations.h"

#include "core/app/AppState.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/CatalogueStore.h"
#include "core/store/SqlAccess.h"

#include <algorithm>
#include <set>

namespace Buffer {

bool comesBefore(const Eat& a, const Eat& b) {
    if (a.clock != b.clock)
        return a.clock < b.clock;
    return a.name < b.name;
}

void sortBuffer(AppState& state) {
    QList<Eat>& buffer = state.bufferEntries;
    std::stable_sort(buffer.begin(), buffer.end(), comesBefore);
    for (qsizetype i = 0; i < buffer.size(); ++i)
        buffer[i].id = i;
}

void appendToBuffer(AppState& state, const QList<Eat>& entries) {
    state.bufferEntries.append(entries);
}

void copyMarkedToBuffer(AppState& state, const EntryListModel& model) {
    appendToBuffer(state, model.selectedEntries());
}

int copyAllToBuffer(AppState& state, const EntryListModel& model) {
    int appended = 0;
    for (const MealGroup& group : model.groups()) {
        for (const Eat& entry : group.entries) {
            if (state.bufferEntries.size() >= copyAllLimit)
                return appended;
            state.bufferEntries.append(entry);
            ++appended;
        }
    }
    return appended;
}

int copyBufferToTransfer(AppState& state) {
    state.transferEntries = state.bufferEntries;
    return static_cast<int>(state.transferEntries.size());
}

void clearBuffer(AppState& state) {
    state.bufferEntries.clear();
    state.markAllTabsStale();
}

int deleteMarkedEntries(AppState& state, CatalogueStore& store, const EntryListModel& model) {
    const QList<Eat> marked = model.selectedEntries();
    if (model.mode() != 3) {
        int deleted = 0;
        for (const Eat& entry : marked) {
            if (!entry.id)
                continue; // never stored: nothing to delete
            state.activeListMode = model.mode();
            store.deleteEntry(*entry.id);
            ++deleted;
        }
        return deleted;
    }

    // Positions rather than a marker value in a field: a record can carry any day.
    std::set<qsizetype> positions;
    QList<Eat>& buffer = state.bufferEntries;
    for (const Eat& entry : marked) {
        if (entry.id && *entry.id >= 0 && *entry.id < buffer.size() && buffer.at(*entry.id) == entry)
            positions.insert(*entry.id);
    }
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        buffer.removeAt(*it);
    return static_cast<int>(positions.size());
}

void insertIntoDay(AppState& state, CatalogueStore& store) {
    for (Eat& entry : state.bufferEntries) {
        entry.id.reset();
        entry.day = state.currentDay;
        Sql::insert(store.database(), CatalogueStore::entryTable(1), entry.toRow(), Sql::Conflict::Replace);
    }
}

} // namespace Buffer
