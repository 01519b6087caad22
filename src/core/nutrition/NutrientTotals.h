#pragma once

// The sums of a list of entries: grams of protein, fat and carbohydrate, kilocalories and the
// weight of the portions.
struct NutrientTotals {
    double protein = 0;
    double fat = 0;
    double carb = 0;
    double kcal = 0;
    double weight = 0;
};
