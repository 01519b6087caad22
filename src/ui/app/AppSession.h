#pragma once

#include "AppState.h"
#include "core/buffer/CalorieFitResult.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/Stores.h"
#include "core/workbook/WorkbookImport.h"

#include <QString>

class EntryListModel;

// Everything one run of the program works with: the database file, its stores and the shared
// state. The operations below are the screens' no-argument operations: each reads what it needs
// from the state, calls the core and puts the result back. Tests make fresh sessions on temporary
// folders.
class AppSession {
public:
    // `dataFolder` empty: the platform's application-data folder.
    explicit AppSession(const QString& dataFolder = QString()) : database(dataFolder), stores(database) {}
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    DatabaseFile database;
    Stores stores;
    AppState state;

    // activeProfile := the stored profile (a default one made in an empty table) with the limit in
    // force and its norms.
    void loadProfile();
    // Stores `changed`; only then it becomes activeProfile, with the limit and norms recomputed.
    void storeProfile(const Profile& changed);

    // currentNotes := the notes of currentDay (made when absent); returns the day's entries.
    QList<Eat> loadDayEntries();
    // currentNotes := the notes of currentDay as stored (Notes() when it has no row).
    Notes loadNotes();
    int updateNotesWeight(double weight);
    int updateNotesNote(const QString& note);

    // Into the list of activeListMode: its table, or the Buffer in memory (by position).
    void saveEntry(const Eat& entry);
    void deleteEntry(std::int64_t id);
    // The model's marked entries out of its list; a table's mode becomes activeListMode.
    int deleteMarkedEntries(const EntryListModel& model);
    // The Buffer into currentDay.
    void insertIntoDay();
    // Empties the Buffer; every tab is stale.
    void clearBuffer();
    // Calorie Fit of the Buffer to the limit in force, with the marks of `bufferModel`.
    CalorieFitResult calorieFit(const EntryListModel& bufferModel);

    // Where an entry chosen in the product search goes (activeListMode, its owner, activeMealSlot).
    ProductSearch::EntryTarget entryTarget() const;

    // Reads the chosen file and keeps what it found: transferEntries, pickedFileName, recipeTitle,
    // importedRecipeWeight, importedRecipeText. A refused file or an empty sheet changes nothing of
    // the last read (a chosen file still gives its name).
    Workbook::ReadResult readWorkbookFile(const QString& path);
    void keepWorkbookRead(const Workbook::ReadResult& result);
};
