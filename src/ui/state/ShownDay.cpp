/*
 * Keeps one day's data and reads it late: show() and a change of entries mark it stale, and load()
 * reads it. A change of notes rereads the notes at once and tells weight and note apart by
 * comparison. The setters write to the store and leave the loaded copy alone.
 */
#include "ShownDay.h"

#include "DatabaseChanges.h"

ShownDay::ShownDay(DayStore& store, DatabaseChanges& changes) : m_store(store) {
    connect(&changes, &DatabaseChanges::dayEntriesChanged, this, &ShownDay::entriesWritten);
    connect(&changes, &DatabaseChanges::dayNotesChanged, this, &ShownDay::notesWritten);
}

void ShownDay::show(std::int64_t day) {
    m_day = day;
    m_stale = true;
    emit changed();
}

const DayEntries& ShownDay::load() {
    if (!m_stale)
        return m_loaded;
    // A notice arriving during this read would mark the day stale or reread its notes, so both
    // slots ignore it.
    m_loading = true;
    try {
        m_loaded = m_store.loadDayEntries(m_day);
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_stale = false;
    return m_loaded;
}

void ShownDay::setWeight(double weight) {
    m_store.updateNotesWeight(m_day, weight);
}

void ShownDay::setNote(const QString& note) {
    m_store.updateNotesNote(m_day, note);
}

void ShownDay::entriesWritten() {
    if (m_loading)
        return;
    m_stale = true;
    emit changed();
}

void ShownDay::notesWritten() {
    if (m_loading)
        return;
    // Only the notes are read again; the entries stay as they are.
    const Notes before = m_loaded.notes;
    try {
        m_loaded.notes = m_store.loadNotes(m_day);
    } catch (const std::exception&) {
        // Nothing is told here; the next load() reads the whole day.
        m_stale = true;
        return;
    }
    if (m_loaded.notes.weight != before.weight)
        emit weightChanged();
    if (m_loaded.notes.note != before.note)
        emit noteChanged();
}
