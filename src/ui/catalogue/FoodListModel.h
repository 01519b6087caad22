#pragma once

#include "core/store/Food.h"

#include <QAbstractListModel>
#include <QList>

// A list of foods shown one a row, as the product search and the products list show them. A
// screen reader and the tooltip get the row's description.
class FoodListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setFoods(QList<Food> foods);
    const Food& food(int row) const { return m_foods.at(row); }
    const QList<Food>& foods() const { return m_foods; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    // What the row says beside its name, for a screen reader and the tooltip.
    virtual QString describe(const Food& food) const = 0;

private:
    QList<Food> m_foods;
};
