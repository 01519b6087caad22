#pragma once

#include "FoodListModel.h"

// The rows of a product search: one food each, its source code in Food::id.
class SearchResultModel final : public FoodListModel {
    Q_OBJECT
public:
    using FoodListModel::FoodListModel;

protected:
    QString describe(const Food& food) const override;
};
