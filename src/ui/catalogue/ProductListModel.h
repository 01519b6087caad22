#pragma once

#include "core/store/Food.h"

#include <QAbstractListModel>
#include <QList>

// The rows of the products list: one product of the current table each, with its row id.
class ProductListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setProducts(QList<Food> foods);
    const Food& food(int row) const { return m_foods.at(row); }
    const QList<Food>& foods() const { return m_foods; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Food> m_foods;
};
