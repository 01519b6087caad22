#pragma once

#include "FoodListModel.h"

#include <cstdint>
#include <optional>

// The rows of the products list: one product of the current table each, with its row id.
class ProductListModel final : public FoodListModel {
    Q_OBJECT
public:
    using FoodListModel::FoodListModel;

    // The product open beside the list, by id (none: no row), kept over new rows: its row says so
    // under RowListView::openRole.
    void setOpenProduct(std::optional<std::int64_t> id);
    bool isOpen(int row) const;

    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QString describe(const Food& food) const override;

private:
    std::optional<std::int64_t> m_open;
};
