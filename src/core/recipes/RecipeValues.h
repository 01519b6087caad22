#pragma once

#include "core/nutrition/NutrientTotals.h"
#include "core/store/Name4.h"

// The header's values per 100 g of the cooked dish from the totals of its ingredients.
// A cooked weight of 0 becomes the sum of the ingredient weights; with no weight at all the
// values are 0. Each value is rounded to 2 decimals.
void computeRecipeValues(const NutrientTotals& ingredients, Name4& header);
