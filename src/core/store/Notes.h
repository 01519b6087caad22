#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>
#include <optional>

// Body weight and note of one day (table notes, one row per day).
struct Notes {
    std::optional<std::int64_t> day; // absent until the day has a row
    double weight = 0;               // kg; 0 = not entered
    double water = 0;                // stored, never used
    QString note;

    static Notes fromRow(const RowMap& row);
    RowMap toRow() const;
    QString toString() const;

    bool operator==(const Notes&) const = default;
};
