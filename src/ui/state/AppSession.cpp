#include "AppSession.h"

#include "core/buffer/BufferOperations.h"
#include "core/buffer/CalorieFit.h"
#include "core/store/TableChanges.h"

void AppSession::saveEntry(const EntryRoute& route, const Eat& entry) {
    if (route.mode == ListMode::Buffer)
        buffer.edit([&](QList<Eat>& entries) { Buffer::saveEntry(entries, entry); });
    else
        stores.saveEntry(route.mode, entry);
}

void AppSession::deleteEntry(ListMode mode, std::int64_t id) {
    if (mode == ListMode::Buffer)
        buffer.edit([&](QList<Eat>& entries) { Buffer::deleteEntry(entries, id); });
    else
        stores.deleteEntry(mode, id);
}

int AppSession::deleteEntries(ListMode mode, const QList<Eat>& marked) {
    if (mode == ListMode::Buffer)
        return buffer.edit(
            [&](QList<Eat>& entries) { return Buffer::deleteEntries(entries, stores, mode, marked); });
    // One by one in the file, told once.
    const TableChanges::Hold held(database.connection().changes());
    QList<Eat> untouched = buffer.entries();
    return Buffer::deleteEntries(untouched, stores, mode, marked);
}

void AppSession::insertIntoDay() {
    buffer.edit([&](QList<Eat>& entries) { Buffer::insertIntoDay(entries, day.number(), stores.day); });
}

CalorieFitResult AppSession::calorieFit(const QList<Eat>& kept, const QList<Eat>& fitted) {
    return buffer.edit([&](QList<Eat>& entries) {
        return Buffer::calorieFit(entries, kept, fitted, profile.get().limitCalo);
    });
}
