/*
 * Extends the food rows with a one-line text of their nutrients and a mark for the open product,
 * which is kept as an id and compared on demand, so it needs no update when rows are replaced.
 */
#include "ProductListModel.h"

#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/RowListView.h"

QString ProductListModel::describe(const Food& food) const {
    return food.name + QStringLiteral(", белки ") + NutritionFormat::nutrient(food.prote) +
           QStringLiteral(", жиры ") + NutritionFormat::nutrient(food.fat) + QStringLiteral(", углеводы ") +
           NutritionFormat::nutrient(food.carb) + QStringLiteral(", ") + NutritionFormat::kcal(food.calo) +
           QStringLiteral(" ккал в 100 г");
}

void ProductListModel::setOpenProduct(std::optional<std::int64_t> id) {
    if (id == m_open)
        return;
    const std::optional<std::int64_t> before = m_open;
    // Changed before the signals, since a view may call data() while one is handled. Going from 5
    // to 7 signals both rows; from none to 7, just one.
    m_open = id;
    // A hundred rows at most: the two that change are looked for.
    for (int row = 0; row < rowCount(); ++row) {
        const std::int64_t product = food(row).id;
        if (product == before || product == id)
            Q_EMIT dataChanged(index(row), index(row), {RowListView::openRole});
    }
}

bool ProductListModel::isOpen(int row) const {
    return m_open && row >= 0 && row < rowCount() && food(row).id == *m_open;
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const {
    if (role == RowListView::openRole)
        return index.isValid() && isOpen(index.row());
    return FoodListModel::data(index, role);
}
