#pragma once

#include "EntryTable.h"
#include "FollowedList.h"
#include "TemplateName.h"

#include <QList>

#include <cstdint>
#include <memory>
#include <optional>

// Daily rations: the headers (name2) and their entries (eat2, owned by the header's id).
class RationStore {
public:
    explicit RationStore(DatabaseFile& file);

    // Every ration header ordered by name (equal names by id).
    QList<TemplateName> loadRations();
    // The same kept for a list that shows them, and brought up to date from what changed.
    std::unique_ptr<FollowedList<TemplateName>> followRations();
    std::optional<TemplateName> loadRation(std::int64_t rationId);
    // Headers named exactly `name` (case and spaces count).
    int countNamed(const QString& name);
    // The ration's entries, whatever their slot.
    int countEntries(std::int64_t rationId);
    QList<Eat> loadEntries(std::int64_t rationId) { return m_entries.load(rationId); }
    // A new header (its id is ignored) with copies of `entries`, all or none; returns the new id.
    std::int64_t createRation(const TemplateName& header, const QList<Eat>& entries);
    // Replaces the header row of header.id (name and the display texts).
    void saveRation(const TemplateName& header);
    void renameRation(std::int64_t rationId, const QString& name);
    // The totals texts of the header, its other fields as they are.
    void saveTotals(std::int64_t rationId, const QString& calo, const QString& ratio);
    // A new ration named `name` with copies of the entries of `rationId`; returns the new id.
    std::int64_t copyRation(std::int64_t rationId, const QString& name);
    // The header and its entries, all or none.
    void deleteRation(std::int64_t rationId);

    void saveEntry(const Eat& entry) { m_entries.save(entry); }
    void deleteEntry(std::int64_t id) { m_entries.remove(id); }
    // Each entry as a new row of the ration, all or none.
    void insertEntries(std::int64_t rationId, const QList<Eat>& entries);

private:
    DatabaseFile& m_file;
    EntryTable m_entries;
};
