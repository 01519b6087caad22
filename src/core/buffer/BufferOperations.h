#pragma once

#include "core/store/Eat.h"
#include "core/store/ListMode.h"

#include <QList>
#include <QString>

#include <cstdint>

class DayStore;
class Stores;

// The operations on the Buffer: the in-memory exchange list through which food entries move
// between the diary, rations, recipes, the catalogue and workbooks. Each takes the lists it
// changes. Every entry added is a copy; after sortBuffer an entry's id is its position.
namespace Buffer {

// copyAllToBuffer adds nothing once the Buffer holds this many entries.
constexpr int copyAllLimit = 50;

// What an add into the Buffer up to its limit did: how many entries went in, how many did not.
struct Copied {
    int added = 0;
    int leftOut = 0;

    bool operator==(const Copied&) const = default;
};
// What the user is told when entries were left out ("В Буфер добавлено 39 из 80, ..."); empty
// when everything went in.
QString leftOutText(const Copied& copied);

// The Buffer's order: slot ascending, then name by UTF-16 code units.
bool comesBefore(const Eat& a, const Eat& b);

// Orders the Buffer and sets each entry's id to its position.
void sortBuffer(QList<Eat>& buffer);
// Appends copies of the entries in their order. No limit.
void appendToBuffer(QList<Eat>& buffer, const QList<Eat>& entries);
// Appends copies of `entries` in their order until the Buffer holds copyAllLimit entries; the
// rest are left out.
Copied copyAllToBuffer(QList<Eat>& buffer, const QList<Eat>& entries);
// `transfer` := copies of the Buffer in its order; returns their number.
int copyBufferToTransfer(const QList<Eat>& buffer, QList<Eat>& transfer);
// Empties the Buffer.
void clearBuffer(QList<Eat>& buffer);

// The Buffer entry at position `id` := entry (a new one, without id, is appended); throws
// std::out_of_range for a position the Buffer does not have.
void saveEntry(QList<Eat>& buffer, const Eat& entry);
// Removes the entry at position `id`; throws std::out_of_range for a position it does not have.
void deleteEntry(QList<Eat>& buffer, std::int64_t id);

// Deletes `marked` from the list of `mode` and returns how many went. The Buffer: removes the
// records of `buffer` the entries point at (an entry's id is its position; one whose record is
// no longer the same entry is skipped, so a stale view never removes the wrong one); the others
// keep their order. Tables: deleteEntry of `mode` for each stored id, one after the other.
int deleteEntries(QList<Eat>& buffer, Stores& stores, ListMode mode, const QList<Eat>& marked);

// Adds the Buffer to `day`: each entry, in order, loses its id, takes the day and is inserted into
// the day's table as a new row, all or none. The Buffer keeps its entries (changed so); they get
// positions as ids again at the next sortBuffer.
void insertIntoDay(QList<Eat>& buffer, std::int64_t day, DayStore& store);

} // namespace Buffer
