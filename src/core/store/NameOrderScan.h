#pragma once

#include "CatalogueRow.h"
#include "CatalogueRows.h"

#include <functional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// The rows of a catalogue table that have a name, in name order ("ORDER BY name, prote, fat, carb,
// calo, id", the order of its name index), read in runs of rows. Each run is a read transaction
// of its own, so that a program writing the file waits for one run at most, not for the whole
// table. A run ends only where the name changes, and the next one begins at that name: no row is
// read twice or left out, unless the table is written between two runs, which whoever keeps the
// rows learns anyway (the update hook, PRAGMA data_version). A table without its name index is
// read in one run, as every run would sort the rest of it again. Throws SQLite::Exception.
class NameOrderScan {
public:
    struct Runs {
        int rows = 16384; // a few milliseconds; 0: the table in one run
        // Called on the reading thread after a run, with no transaction open.
        std::function<void()> between;
    };

    // `utf8`: the file keeps its texts in UTF-8 (CatalogueRow::read).
    NameOrderScan(sqlite3* db, const char* table, bool utf8, Runs runs);
    ~NameOrderScan();
    NameOrderScan(const NameOrderScan&) = delete;
    NameOrderScan& operator=(const NameOrderScan&) = delete;

    // The next row, valid until the next call; false at the end.
    bool next(CatalogueRow& row);
    // The rows not read yet, kept; room made at once for about as many as `like` has.
    CatalogueRows readAll(const CatalogueRows* like);

private:
    bool step();
    // Ends the run before the row the statement stands on and begins the next one at its name.
    void beginRunAtThisRow();
    sqlite3_stmt* prepare(const std::string& sql) const;

    sqlite3* m_db;
    std::string m_table;
    bool m_utf8;
    Runs m_runs;
    sqlite3_stmt* m_fromStart = nullptr;
    sqlite3_stmt* m_fromName = nullptr; // prepared with the first run that ends
    sqlite3_stmt* m_statement = nullptr;
    bool m_sortChecked = false;
    int m_inRun = 0;
    // The name of the row before, once the run is long enough to end: its kind and bytes.
    int m_lastNameType = 0;
    std::string m_lastName;
};
