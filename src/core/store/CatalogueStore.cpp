/*
 * Moves the profile, day notes and food entries between the database and the shared application
 * state. The methods take their context from that state: currentDay selects the notes and entries,
 * and activeListMode selects where a single entry is saved or deleted, so both must be set before
 * the call. List mode 3 bypasses the database and works on a list in memory, where an entry's id
 * is its position.
 */
#include "CatalogueStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"
#include "core/app/AppState.h"
#include "core/profile/CalorieLimit.h"

#include <QLocale>
#include <QLoggingCategory>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcStore, "pelmora.store")

QString CatalogueStore::entryTable(int mode) {
    // Modes below 2 share the table eat. Mode 3 would yield eat3, so saveEntry and deleteEntry
    // handle the Buffer before they ask for a table.
    return mode < 2 ? QStringLiteral("eat") : QStringLiteral("eat") + QString::number(mode);
}

SQLite::Database& CatalogueStore::database() {
    return m_file.connection();
}

void CatalogueStore::loadProfile() {
    const QList<RowMap> rows = Sql::rawQuery(database(), QStringLiteral("select * from profile"));
    Profile profile;
    if (!rows.isEmpty()) {
        profile = Profile::fromRow(rows.first());
    } else {
        // The default profile takes the id of its new row before it is copied into the state, so
        // the state refers to the stored row.
        profile.id = saveProfile(profile);
    }
    profile.copyInto(m_state.activeProfile);
    // The limit is derived from the copied profile, so this has to follow copyInto.
    CalorieLimit::recompute(m_state.activeProfile);
    qCDebug(lcStore).noquote() << m_state.activeProfile.toString();
}

std::int64_t CatalogueStore::saveProfile(const Profile& profile) {
    const std::int64_t id =
        Sql::insert(database(), QStringLiteral("profile"), profile.toRow(), Sql::Conflict::Replace);
    qCDebug(lcStore) << "id profile = " << id;
    return id;
}

// Besides returning the notes, this replaces currentNotes in the state; a day without a row leaves
// default notes there.
Notes CatalogueStore::loadNotes() {
    const QList<RowMap> rows = Sql::rawQuery(database(), QStringLiteral("select * from notes where day = ") +
                                                             QString::number(m_state.currentDay));
    const Notes notes = rows.isEmpty() ? Notes() : Notes::fromRow(rows.first());
    m_state.currentNotes = notes;
    return notes;
}

std::int64_t CatalogueStore::insertNotes(const Notes& notes) {
    return Sql::insert(database(), QStringLiteral("notes"), notes.toRow(), Sql::Conflict::Ignore);
}

QList<Eat> CatalogueStore::loadDayEntries() {
    loadNotes();
    // Notes without a day mean that no row was found. The row is created here because
    // updateNotesWeight and updateNotesNote only update, and would change nothing on a day without
    // one.
    if (!m_state.currentNotes.day) {
        m_state.currentNotes.day = m_state.currentDay;
        insertNotes(m_state.currentNotes);
    }
    const QList<RowMap> rows =
        Sql::query(database(), QStringLiteral("eat"), QStringLiteral("day = ?"),
                   {QString::number(m_state.currentDay)}, QStringLiteral("clock,name"));
    QList<Eat> entries;
    entries.reserve(rows.size());
    for (const RowMap& row : rows)
        entries.append(Eat::fromRow(row));
    return entries;
}

// The shortest format writes just enough digits for the text to read back as the same double.
int CatalogueStore::updateNotesWeight(double weight) {
    return Sql::rawUpdate(
        database(), QStringLiteral("update notes SET weight = ? where day = ?"),
        {QString::number(weight, 'g', QLocale::FloatingPointShortest), QString::number(m_state.currentDay)});
}

int CatalogueStore::updateNotesNote(const QString& note) {
    return Sql::rawUpdate(database(), QStringLiteral("update notes SET note = ? where day = ?"),
                          {note, QString::number(m_state.currentDay)});
}

void CatalogueStore::saveEntry(const Eat& entry) {
    if (m_state.activeListMode == 3) {
        if (!entry.id) {
            m_state.bufferEntries.append(entry);
            return;
        }
        if (*entry.id < 0 || *entry.id >= m_state.bufferEntries.size())
            throw std::out_of_range("no Buffer entry at position " + std::to_string(*entry.id));
        // In the Buffer an entry with an id overwrites the one at that position, while one without
        // an id was appended above.
        m_state.bufferEntries[*entry.id] = entry;
        return;
    }
    Sql::insert(database(), entryTable(m_state.activeListMode), entry.toRow(), Sql::Conflict::Replace);
}

void CatalogueStore::deleteEntry(std::int64_t id) {
    if (m_state.activeListMode == 3) {
        if (id < 0 || id >= m_state.bufferEntries.size())
            throw std::out_of_range("no Buffer entry at position " + std::to_string(id));
        // Removal moves the later entries down by one, so positions read before this call no
        // longer match them.
        m_state.bufferEntries.removeAt(id);
        return;
    }
    const QString table = entryTable(m_state.activeListMode);
    qCDebug(lcStore) << table;
    Sql::remove(database(), table, QStringLiteral("id = ?"), {QVariant::fromValue<qint64>(id)});
}

// Clears the day from eat whatever the list mode is, unlike deleteEntry.
void CatalogueStore::deleteDayEntries(std::int64_t day) {
    Sql::remove(database(), QStringLiteral("eat"), QStringLiteral("day = ?"),
                {QVariant::fromValue<qint64>(day)});
}
