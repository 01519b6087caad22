#pragma once

#include "core/stats/StatsRange.h"
#include "core/store/Eat.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <functional>
#include <optional>

// One day of an exported diary: the sums of its entries and its notes.
struct DiaryDay {
    std::int64_t day = 0;
    // Sums over the day's entries: the stored weights, and each entry's weight / 100 × its
    // per-100 g value, unrounded.
    double weight = 0;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;
    double bodyWeight = 0; // kg; 0: not entered
    QString note;

    bool operator==(const DiaryDay&) const = default;
};

// The diary of a range of days as it is exported: every entry with its day, and every day that
// has entries, a body weight or a note. Values are read by the records' rules, as every screen
// reads them: a damaged or impossible value reads as 0 (a meal slot as the nearest slot) and is
// told (DamagedValues).
struct DiaryExtract {
    // Told now and then how many rows (entries, then days) an export has written.
    using Progress = std::function<void(qsizetype rowsDone)>;

    DayRange range;
    // The profile's limit in force now (there is one profile, and it keeps no limits of the
    // past): the same for every day; 0 when none is set.
    double limit = 0;
    QList<Eat> entries;   // by day, meal slot and name
    QList<DiaryDay> days; // by day

    // Only reads. Throws SQLite::Exception when the database cannot be read.
    static DiaryExtract read(SQLite::Database& db, DayRange range);
    // The first and the last day with entries; nothing for a diary without any.
    static std::optional<DayRange> entryDays(SQLite::Database& db);

    qsizetype rowCount() const { return entries.size() + days.size(); }
};
