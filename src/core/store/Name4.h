#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>
#include <optional>

// A recipe header (table name4). Its ingredients are the eat4 rows whose day is this id;
// the values are per 100 g of the cooked dish.
struct Name4 {
    std::optional<std::int64_t> id;
    QString name = QStringLiteral(" ");
    QString desc = QStringLiteral(" ");
    double weight = 0; // cooked weight, g
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;

    static Name4 fromRow(const RowMap& row);
    RowMap toRow() const;
    QString toString() const;

    bool operator==(const Name4&) const = default;
};
