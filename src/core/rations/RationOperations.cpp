/*
 * Works on stored rations through RationStore and on the Buffer as a list in memory. create,
 * rename and copy ask the store first whether the name is taken and hand a refusal back as text.
 * The functions that move entries finish their store access before they change the Buffer, so an
 * exception from the store leaves the Buffer as it was.
 */
#include "RationOperations.h"

#include "core/buffer/BufferOperations.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/store/RationStore.h"

#include <algorithm>

namespace Rations {

QString createRefusal() {
    return QStringLiteral("Шаблон с таким именем уже существует,\nУкажите другое название.");
}

QString nameTakenRefusal() {
    return QStringLiteral("Такой шаблон уже существует,\nукажите другое название");
}

Named create(RationStore& store, const QString& name, const QList<Eat>& entries) {
    if (store.countNamed(name) > 0)
        return {0, createRefusal()};
    TemplateName header;
    header.name = name;
    header.calo.clear(); // no totals until the ration is first closed
    header.ratio.clear();
    return {store.createRation(header, entries), QString()};
}

QString rename(RationStore& store, std::int64_t rationId, const QString& name) {
    if (store.countNamed(name) > 0)
        return nameTakenRefusal();
    store.renameRation(rationId, name);
    return QString();
}

Named copy(RationStore& store, std::int64_t sourceId, const QString& name) {
    if (store.countNamed(name) > 0)
        return {0, nameTakenRefusal()};
    return {store.copyRation(sourceId, name), QString()};
}

QString kcalText(const NutrientTotals& totals) {
    return QString::number(totals.kcal, 'f', 0);
}

QString balanceText(const NutrientTotals& totals) {
    return NutritionFormat::balance(totals.protein, totals.fat, totals.carb);
}

bool storeTotals(RationStore& store, TemplateName& header, const NutrientTotals& totals) {
    const QString kcal = kcalText(totals);
    const QString balance = balanceText(totals);
    // The header as stored now: another program may have renamed the ration, or removed it.
    const std::optional<TemplateName> stored = store.loadRation(header.id);
    if (!stored)
        return false;
    // From here on the caller's header is the stored one, even when nothing gets written below;
    // for a removed ration it stays untouched.
    header = *stored;
    // The rounded texts are compared, not the numbers: going from 1499.8 to 1500.2 kcal gives
    // "1500" both times, so with an equal balance nothing is written.
    if (header.calo == kcal && header.ratio == balance)
        return false;
    store.saveTotals(header.id, kcal, balance);
    header.calo = kcal; // only once stored
    header.ratio = balance;
    return true;
}

int addBufferToRation(QList<Eat>& buffer, std::int64_t rationId, RationStore& store) {
    const int room = entryLimit - store.countEntries(rationId);
    // A ration may already be past the limit, which makes room negative. That must end here,
    // because mid() reads a length of -1 as "everything to the end".
    if (room <= 0)
        return 0;
    // With 47 entries stored, room is 3, and of a Buffer of 10 the first 3 go in.
    const int n = std::min(room, static_cast<int>(buffer.size()));
    QList<Eat> added = buffer.mid(0, n);
    for (Eat& entry : added) {
        entry.id.reset();
        entry.day = rationId;
    }
    store.insertEntries(rationId, added);
    // The positions match because `added` was cut from the front of the Buffer.
    for (int i = 0; i < n; ++i) // only once stored
        buffer[i] = added[i];
    return n;
}

Buffer::Copied addToBuffer(QList<Eat>& buffer, std::int64_t rationId, RationStore& store) {
    const QList<Eat> entries = store.loadEntries(rationId);
    Buffer::Copied copied;
    for (Eat entry : entries) {
        if (buffer.size() >= entryLimit) {
            // With 48 entries in the Buffer and 5 in the ration, two go in and the third finds it
            // full: leftOut = 5 - 2 = 3.
            copied.leftOut = static_cast<int>(entries.size()) - copied.added;
            break;
        }
        entry.id.reset();
        entry.day = 0;
        buffer.append(entry);
        ++copied.added;
    }
    Buffer::sortBuffer(buffer);
    return copied;
}

int addAllToBuffer(QList<Eat>& buffer, const QList<std::int64_t>& rationIds, RationStore& store) {
    // Read them all before the Buffer changes, so a failing read adds nothing.
    QList<Eat> entries;
    for (std::int64_t id : rationIds)
        entries.append(store.loadEntries(id));
    Buffer::appendToBuffer(buffer, entries);
    return static_cast<int>(entries.size());
}

} // namespace Rations
