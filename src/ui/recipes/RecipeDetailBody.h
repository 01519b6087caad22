#pragma once

#include "ui/nutrition/EntryListBody.h"

class QToolButton;

// The body of a recipe: the one ingredient group, the balance of the ingredients, the values per
// 100 g of the cooked dish, the cooked weight and the description, each with its edit button.
class RecipeDetailBody final : public EntryListBody {
    Q_OBJECT
public:
    explicit RecipeDetailBody(AppSession& session, QWidget* parent = nullptr);

Q_SIGNALS:
    void editCookedWeight();
    void editDescription();

protected:
    void addTotals(QVBoxLayout* column, QWidget* content, bool hasEntries) override;
    void addBelow(QVBoxLayout* column, QWidget* content, bool hasEntries) override;
};
