/*
 * Describes a search row as text, such as "Борщ, рецепт, 49 ккал в 100 г"; a base product has no
 * source part, just its name and energy.
 */
#include "SearchResultModel.h"

#include "core/catalogue/ProductSearch.h"
#include "core/nutrition/NutritionFormat.h"

QString SearchResultModel::describe(const Food& food) const {
    QString source;
    if (food.id == ProductSearch::RecipeSource)
        source = QStringLiteral("рецепт, ");
    else if (food.id == ProductSearch::OwnSource)
        source = QStringLiteral("мой продукт, ");
    return food.name + QStringLiteral(", ") + source + NutritionFormat::kcal(food.calo) +
           QStringLiteral(" ккал в 100 г");
}
