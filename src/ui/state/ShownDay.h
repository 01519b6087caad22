#pragma once

#include "core/store/DayStore.h"

#include <QObject>

#include <cstdint>

class DatabaseChanges;

// The day the diary shows: its number, its notes (weight and note) and its entries. Read from the
// file when first asked after a change, whoever made the change; says when the day or its data
// changed.
class ShownDay final : public QObject {
    Q_OBJECT
public:
    ShownDay(DayStore& store, DatabaseChanges& changes);

    std::int64_t number() const { return m_day; }
    // Shows another day: its data is read on the next load(), and what another program wrote
    // meanwhile is looked for first.
    void show(std::int64_t day);

    // The day's notes (made when absent) and entries, read again when they changed. Throws what the
    // database throws; the next call tries again.
    const DayEntries& load();
    // The notes as last loaded or written here.
    const Notes& notes() const { return m_loaded.notes; }

    // The day's weight and note, written into its notes row as stored now (made again when
    // another program removed it).
    void setWeight(double weight);
    void setNote(const QString& note);

signals:
    // Another day, or the day's entries changed.
    void changed();
    // Only the day's weight changed.
    void weightChanged();
    // The day's note changed, written by someone else or a step taken back. (The note field takes
    // it unless the user is changing it: a page never redraws it under the user's typing.)
    void noteChanged();

private:
    void entriesWritten();
    void notesWritten();

    DayStore& m_store;
    DatabaseChanges& m_changes;
    std::int64_t m_day = 0;
    DayEntries m_loaded;
    bool m_stale = true;
    bool m_loading = false; // reading a day may make its notes row: not a change to tell
    bool m_showing = false; // a day about to be shown is read whole anyway
};
