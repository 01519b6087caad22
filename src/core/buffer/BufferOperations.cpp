/*
 * Changes the Buffer as a plain list in which an entry's id doubles as its position. Only
 * sortBuffer() makes that true for the whole list; adding, removing and insertIntoDay() leave ids
 * missing or out of step until it runs again. Functions that take a position therefore check it
 * against the current list before using it.
 */
#include "BufferOperations.h"

#include "core/store/Stores.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace Buffer {

namespace {

void checkPosition(const QList<Eat>& buffer, std::int64_t id) {
    if (id < 0 || id >= buffer.size())
        throw std::out_of_range("no Buffer entry at position " + std::to_string(id));
}

} // namespace

bool comesBefore(const Eat& a, const Eat& b) {
    if (a.clock != b.clock)
        return a.clock < b.clock;
    return a.name < b.name;
}

void sortBuffer(QList<Eat>& buffer) {
    // Stable, so entries with equal slot and name keep their relative order and repeated sorting
    // does not shuffle their positions.
    std::stable_sort(buffer.begin(), buffer.end(), comesBefore);
    for (qsizetype i = 0; i < buffer.size(); ++i)
        buffer[i].id = i;
}

void appendToBuffer(QList<Eat>& buffer, const QList<Eat>& entries) {
    buffer.append(entries);
}

Copied copyAllToBuffer(QList<Eat>& buffer, const QList<Eat>& entries) {
    Copied copied;
    for (const Eat& entry : entries) {
        if (buffer.size() >= copyAllLimit) {
            // A Buffer of 11 offered 80 entries takes 39, reaching 50, and leaves out 80 - 39 =
            // 41.
            copied.leftOut = static_cast<int>(entries.size()) - copied.added;
            break;
        }
        buffer.append(entry);
        ++copied.added;
    }
    return copied;
}

QString leftOutText(const Copied& copied) {
    if (copied.leftOut <= 0)
        return {};
    return QStringLiteral("В Буфер добавлено %1 из %2, не вошло %3: в Буфере не больше %4 продуктов.")
        .arg(copied.added)
        .arg(copied.added + copied.leftOut)
        .arg(copied.leftOut)
        .arg(copyAllLimit);
}

int copyBufferToTransfer(const QList<Eat>& buffer, QList<Eat>& transfer) {
    transfer = buffer;
    return static_cast<int>(transfer.size());
}

void clearBuffer(QList<Eat>& buffer) {
    buffer.clear();
}

void saveEntry(QList<Eat>& buffer, const Eat& entry) {
    if (!entry.id) {
        buffer.append(entry);
        return;
    }
    checkPosition(buffer, *entry.id);
    buffer[*entry.id] = entry;
}

void deleteEntry(QList<Eat>& buffer, std::int64_t id) {
    checkPosition(buffer, id);
    buffer.removeAt(id);
}

int deleteEntries(QList<Eat>& buffer, Stores& stores, ListMode mode, const QList<Eat>& marked) {
    if (mode != ListMode::Buffer) {
        int deleted = 0;
        for (const Eat& entry : marked) {
            if (!entry.id)
                continue; // never stored: nothing to delete
            stores.deleteEntry(mode, *entry.id);
            ++deleted;
        }
        return deleted;
    }

    // Positions rather than a marker value in a field: a record can carry any day.
    std::set<qsizetype> positions;
    // Collected in a set, so an entry marked twice is removed and counted once.
    for (const Eat& entry : marked) {
        if (entry.id && *entry.id >= 0 && *entry.id < buffer.size() && buffer.at(*entry.id) == entry)
            positions.insert(*entry.id);
    }
    // Removed from the highest position down: taking 1 before 3 would move the entry at 3 to 2,
    // and the wrong one would go.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        buffer.removeAt(*it);
    return static_cast<int>(positions.size());
}

void insertIntoDay(QList<Eat>& buffer, std::int64_t day, DayStore& store) {
    // Works on a copy, so if the insert throws, the Buffer keeps its old ids and days.
    QList<Eat> changed = buffer;
    for (Eat& entry : changed) {
        entry.id.reset();
        entry.day = day;
    }
    store.insertEntries(day, changed);
    buffer = changed; // only once stored
}

} // namespace Buffer
