#include "SearchResultModel.h"

#include "core/catalogue/ProductSearch.h"
#include "core/nutrition/NutritionFormat.h"

void SearchResultModel::setResults(QList<Food> foods) {
    beginResetModel();
    m_foods = std::move(foods);
    endResetModel();
}

int SearchResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_foods.size());
}

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_foods.size())
        return {};
    const Food& food = m_foods.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return food.name;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        QString source;
        if (food.id == ProductSearch::RecipeSource)
            source = QStringLiteral("рецепт, ");
        else if (food.id == ProductSearch::OwnSource)
            source = QStringLiteral("мой продукт, ");
        return food.name + QStringLiteral(", ") + source + NutritionFormat::kcal(food.calo) +
               QStringLiteral(" ккал в 100 г");
    }
    default:
        return {};
    }
}
