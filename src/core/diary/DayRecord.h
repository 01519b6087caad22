#pragma once

#include "core/store/Eat.h"
#include "core/store/Notes.h"

#include <QList>

#include <SQLiteCpp/Database.h>
#include <cstdint>

// One day of the diary as stored: its entries and its notes row. Reading it writes nothing (the
// diary screen gives a day its notes row on first load; a report does not).
struct DayRecord {
    std::int64_t day = 0;
    QList<Eat> entries; // ordered by meal slot and name, as the diary shows them
    Notes notes;        // no day when the day has no notes row

    static DayRecord read(SQLite::Database& db, std::int64_t day);
};
