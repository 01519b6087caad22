#pragma once

#include "EntryTable.h"
#include "Notes.h"

#include <QList>

#include <cstdint>

// A day as the diary shows it: its notes row and its entries by slot and name.
struct DayEntries {
    Notes notes;
    QList<Eat> entries;
};

// The day diary's tables: the entries (eat) and the notes of each day (notes).
class DayStore {
public:
    explicit DayStore(DatabaseFile& file) : m_file(file), m_entries(file, QStringLiteral("eat")) {}

    // The day's notes; Notes() (no day) when it has no row.
    Notes loadNotes(std::int64_t day);
    std::int64_t insertNotes(const Notes& notes);
    // The day's notes, made (empty) when it has none, and its entries.
    DayEntries loadDayEntries(std::int64_t day);
    // The day's entries alone.
    QList<Eat> loadEntries(std::int64_t day) const { return m_entries.load(day); }
    int updateNotesWeight(std::int64_t day, double weight);
    int updateNotesNote(std::int64_t day, const QString& note);
    // The update of the day's weight or note, into its notes row as it is stored now; a row another
    // program removed meanwhile is made again, so the value is never lost.
    void storeWeight(std::int64_t day, double weight);
    void storeNote(std::int64_t day, const QString& note);

    void saveEntry(const Eat& entry) { m_entries.save(entry); }
    void deleteEntry(std::int64_t id) { m_entries.remove(id); }
    // The day's entries go; its notes stay. Returns how many went.
    int deleteDayEntries(std::int64_t day) { return m_entries.removeOwned(day); }
    // Each entry as a new row of the day, all or none.
    void insertEntries(std::int64_t day, const QList<Eat>& entries);

private:
    DatabaseFile& m_file;
    EntryTable m_entries;
};
