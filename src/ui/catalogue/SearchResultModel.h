#pragma once

#include "core/store/Food.h"

#include <QAbstractListModel>
#include <QList>

// The rows of a product search: one food each, its source code in Food::id.
class SearchResultModel final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setResults(QList<Food> foods);
    const Food& food(int row) const { return m_foods.at(row); }
    const QList<Food>& foods() const { return m_foods; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Food> m_foods;
};
