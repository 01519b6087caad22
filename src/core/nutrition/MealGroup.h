#pragma once

#include "core/store/Eat.h"

#include <QList>

#include <cstdint>

// The entries of one meal slot with their sums. `selected` runs parallel to `entries`.
struct MealGroup {
    std::int64_t slot = 0;
    QList<Eat> entries;
    QList<bool> selected;
    double protein = 0;
    double fat = 0;
    double carb = 0;
    double kcal = 0;
    double weight = 0;

    // Takes the entry (unselected) and adds its portion to the sums when its clock is this slot.
    bool accept(const Eat& entry);
    int count() const { return static_cast<int>(entries.size()); }
};
