#pragma once

#include "Notes.h"
#include "RawRows.h"
#include "ValueRanges.h"

#include <SQLiteCpp/Database.h>
#include <cstdint>

// The days and body weights of the notes rows a condition selects, for the reads of many days: a
// row whose day and weight Notes::fromRow takes as they are stored is taken at once; any other is
// read whole by Notes::fromRow, which reads and tells it. Only the day and the weight are read and
// checked: a row damaged elsewhere is not told here.
class NotesRows {
public:
    // The rows of "select ... from notes <rest>" ("where day <= ? order by day").
    NotesRows(SQLite::Database& db, const char* rest);

    void bind(int index, std::int64_t value) { m_rows.bind(index, value); }
    bool next() { return m_rows.next(); }

    // The day and weight of the row it stands on (water 0, no note).
    Notes notes() const;

private:
    SQLite::Database& m_db;
    RawRows m_rows;
    ValueRanges::Range m_weight;
};
