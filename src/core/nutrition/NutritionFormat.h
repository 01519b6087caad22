#pragma once

#include <QString>

struct Profile;

// The number texts of every list summary and dialog, and the protein-fat-carbohydrate balance.
namespace NutritionFormat {

QString weight(double grams);    // portion and total weights: 0 decimals
QString nutrient(double grams);  // protein, fat, carbohydrate of a portion or total: 2
QString kcal(double kcal);       // 1
QString percent(double percent); // 0
QString per100g(double value);   // per-100 g values in dialogs: 2
QString bodyWeight(double kg);   // 1

// Shares of the energy of protein (4 kcal/g), fat (9) and carbohydrate (4) in whole percent,
// "26-23-51"; "0-0-0" when there is no energy.
QString balance(double protein, double fat, double carb);
// The profile's norms, "30-20-50)": the bracket closes the "(план" of the day summary.
QString planBalance(const Profile& profile);

} // namespace NutritionFormat
