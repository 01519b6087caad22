/*
 * Serves a list of foods as flat rows: setFoods() replaces the whole list inside a model reset, so
 * views drop their old indexes, and subclasses word the description.
 */
#include "FoodListModel.h"

void FoodListModel::setFoods(QList<Food> foods) {
    beginResetModel();
    m_foods = std::move(foods);
    endResetModel();
}

int FoodListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row, which has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_foods.size());
}

QVariant FoodListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_foods.size())
        return {};
    const Food& food = m_foods.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return food.name;
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return describe(food);
    default:
        return {};
    }
}
