#include "ProductListModel.h"

#include "core/nutrition/NutritionFormat.h"

void ProductListModel::setProducts(QList<Food> foods) {
    beginResetModel();
    m_foods = std::move(foods);
    endResetModel();
}

int ProductListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_foods.size());
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_foods.size())
        return {};
    const Food& food = m_foods.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return food.name;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return food.name + QStringLiteral(", белки ") + NutritionFormat::nutrient(food.prote) +
               QStringLiteral(", жиры ") + NutritionFormat::nutrient(food.fat) +
               QStringLiteral(", углеводы ") + NutritionFormat::nutrient(food.carb) + QStringLiteral(", ") +
               NutritionFormat::kcal(food.calo) + QStringLiteral(" ккал в 100 г");
    default:
        return {};
    }
}
