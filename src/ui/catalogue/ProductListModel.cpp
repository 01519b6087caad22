/*
 * Words a product's name, nutrients and kcal as one sentence, which the base model returns for
 * both the tooltip and the accessible text.
 */
#include "ProductListModel.h"

#include "core/nutrition/NutritionFormat.h"

QString ProductListModel::describe(const Food& food) const {
    return food.name + QStringLiteral(", белки ") + NutritionFormat::nutrient(food.prote) +
           QStringLiteral(", жиры ") + NutritionFormat::nutrient(food.fat) + QStringLiteral(", углеводы ") +
           NutritionFormat::nutrient(food.carb) + QStringLiteral(", ") + NutritionFormat::kcal(food.calo) +
           QStringLiteral(" ккал в 100 г");
}
