#pragma once

#include "Food.h"
#include "RowMap.h"

#include <QString>

#include <cstdint>
#include <optional>

// One food entry: a portion of `weight` grams of a food whose nutrients are given per 100 g.
// Stored in the tables eat (day diary), eat2 (rations) and eat4 (recipes), and held in the Buffer.
struct Eat {
    std::optional<std::int64_t> id;
    std::int64_t day = 0;   // day number, ration id or recipe id, by table
    std::int64_t clock = 0; // meal slot 0..4
    double weight = 0;
    QString name;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;

    static Eat fromRow(const RowMap& row);
    // 100 g of a catalogue product: its name and values, no id, day 0, slot 0.
    static Eat portionOf(const Food& food);
    RowMap toRow() const;
    QString toString() const;

    bool operator==(const Eat&) const = default;
};
