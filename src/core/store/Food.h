#pragma once

#include "RowMap.h"

#include <QString>

#include <cstdint>

// One food item of the catalogue (tables food and food2), nutrients per 100 g. In search
// results `id` holds the source code instead: 1 recipe, 2 own product, 3 base product.
struct Food {
    std::int64_t id = 0;
    QString name;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;

    static Food fromRow(const RowMap& row);
    RowMap toRow() const;
    QString toString() const;

    bool operator==(const Food&) const = default;
};
