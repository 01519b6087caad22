#pragma once

#include "core/store/Eat.h"

// What one entry contributes to the sums: its weight and the nutrients of `weight` grams of a
// food given per 100 g.
struct Portion {
    double weight = 0;
    double protein = 0;
    double fat = 0;
    double carb = 0;
    double kcal = 0;

    // k = weight / 100, then k × each per-100 g value (in this order: the sums depend on it).
    static Portion of(const Eat& entry);
};
