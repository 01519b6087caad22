#pragma once

#include "core/store/Eat.h"

#include <QList>

struct AppState;
class CatalogueStore;
class EntryListModel;

// The operations on the Buffer (bufferEntries): the in-memory exchange list through which food
// entries move between the diary, rations, recipes, the catalogue and workbooks. Every entry
// added is a copy; after sortBuffer an entry's id is its position.
namespace Buffer {

// copyAllToBuffer adds nothing once the Buffer holds this many entries.
constexpr int copyAllLimit = 50;

// The Buffer's order: slot ascending, then name by UTF-16 code units.
bool comesBefore(const Eat& a, const Eat& b);

// Orders the Buffer and sets each entry's id to its position.
void sortBuffer(AppState& state);
// Appends copies of the entries in their order. No limit.
void appendToBuffer(AppState& state, const QList<Eat>& entries);
// Appends copies of the model's selected entries in group order. No limit.
void copyMarkedToBuffer(AppState& state, const EntryListModel& model);
// Appends copies of the model's entries in group order until the Buffer holds copyAllLimit
// entries; the rest are left out. Returns the number appended.
int copyAllToBuffer(AppState& state, const EntryListModel& model);
// transferEntries := copies of the Buffer in its order; returns their number.
int copyBufferToTransfer(AppState& state);
// Empties the Buffer and marks every tab stale.
void clearBuffer(AppState& state);

// Deletes the model's selected entries from the store of its mode and returns how many went.
// Buffer model: removes the records the marks point at (an entry's id is its position; a mark
// whose record is no longer the same entry is skipped, so a stale model never removes the wrong
// one); the others keep their order. Table models: activeListMode := the model's mode, then
// deleteEntry of each marked id, one after the other.
int deleteMarkedEntries(AppState& state, CatalogueStore& store, const EntryListModel& model);

// Adds the Buffer to the shown day: each entry, in order, loses its id, takes currentDay as its
// day and is inserted into the day's table as a new row. The Buffer keeps its entries (changed
// so); they get positions as ids again at the next sortBuffer.
void insertIntoDay(AppState& state, CatalogueStore& store);

} // namespace Buffer
