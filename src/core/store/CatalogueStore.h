#pragma once

#include "Eat.h"
#include "Notes.h"
#include "Profile.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

class DatabaseFile;
struct AppState;

// The one place that talks to the database for the profile, the day notes and the food
// entries. It keeps no data: every read goes to the file, so a reload sees the last write.
// Errors of the database (SQLite::Exception, RecordError, DatabaseError) reach the caller.
class CatalogueStore {
public:
    CatalogueStore(DatabaseFile& file, AppState& state) : m_file(file), m_state(state) {}

    // Entry table of a list mode: "eat" for the day, "eat2" rations, "eat4" recipes.
    static QString entryTable(int mode);

    // Fills activeProfile from the first profile row (creating a default row in an empty table)
    // and derives its limit and norms.
    void loadProfile();
    std::int64_t saveProfile(const Profile& profile);

    Notes loadNotes();
    std::int64_t insertNotes(const Notes& notes);
    // The entries of currentDay ordered by slot and name; gives the day its notes row.
    QList<Eat> loadDayEntries();
    int updateNotesWeight(double weight);
    int updateNotesNote(const QString& note);

    // Routed by activeListMode: tables eat, eat2, eat4, or the Buffer in memory (mode 3).
    void saveEntry(const Eat& entry);
    void deleteEntry(std::int64_t id);
    void deleteDayEntries(std::int64_t day);

    SQLite::Database& database();

private:
    DatabaseFile& m_file;
    AppState& m_state;
};
