#include "ShownDay.h"

#include "DatabaseChanges.h"

ShownDay::ShownDay(DayStore& store, DatabaseChanges& changes) : m_store(store), m_changes(changes) {
    connect(&changes, &DatabaseChanges::dayEntriesChanged, this, &ShownDay::entriesWritten);
    connect(&changes, &DatabaseChanges::dayNotesChanged, this, &ShownDay::notesWritten);
}

void ShownDay::show(std::int64_t day) {
    m_showing = true;
    m_changes.lookForOtherWriters();
    m_showing = false;
    m_day = day;
    m_stale = true;
    emit changed();
}

const DayEntries& ShownDay::load() {
    if (!m_stale)
        return m_loaded;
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
    m_store.storeWeight(m_day, weight);
}

void ShownDay::setNote(const QString& note) {
    m_store.storeNote(m_day, note);
}

void ShownDay::entriesWritten() {
    if (m_loading || m_showing || m_stale)
        return;
    // Read again and told only when the day's own entries differ: another program's write is told
    // as a change of every table, and the page is not rebuilt under the user's typing for nothing.
    try {
        QList<Eat> entries = m_store.loadEntries(m_day);
        if (entries == m_loaded.entries)
            return;
        m_loaded.entries = std::move(entries);
    } catch (const std::exception&) {
        m_stale = true; // the page's next load tells it
    }
    emit changed();
}

void ShownDay::notesWritten() {
    if (m_loading || m_showing)
        return;
    // Only the notes are read again; the entries stay as they are.
    const Notes before = m_loaded.notes;
    try {
        m_loaded.notes = m_store.loadNotes(m_day);
    } catch (const std::exception&) {
        m_stale = true;
        return;
    }
    if (m_loaded.notes.weight != before.weight)
        emit weightChanged();
    if (m_loaded.notes.note != before.note)
        emit noteChanged();
}
