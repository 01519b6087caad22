/*
 * Converts ingredient totals into a recipe header's values per 100 g of cooked weight, filling in
 * that weight when it is 0.
 */
#include "RecipeValues.h"

#include "core/app/Numbers.h"

void computeRecipeValues(const NutrientTotals& ingredients, Name4& header) {
    if (header.weight == 0 && ingredients.weight > 0)
        header.weight = ingredients.weight;
    // With 400 g cooked the factor is 0.25, so 900 kcal in total become 225.
    const double factor = header.weight > 0 ? 100 / header.weight : 0;
    header.calo = Numbers::roundTo(ingredients.kcal * factor, 2);
    header.prote = Numbers::roundTo(ingredients.protein * factor, 2);
    header.fat = Numbers::roundTo(ingredients.fat * factor, 2);
    header.carb = Numbers::roundTo(ingredients.carb * factor, 2);
}
