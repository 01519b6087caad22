#pragma once

#include "FoodListModel.h"

// The rows of the products list: one product of the current table each, with its row id.
class ProductListModel final : public FoodListModel {
    Q_OBJECT
public:
    using FoodListModel::FoodListModel;

protected:
    QString describe(const Food& food) const override;
};
