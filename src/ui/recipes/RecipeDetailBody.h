#pragma once

#include "core/store/Name4.h"
#include "ui/nutrition/EntryListBody.h"

class QToolButton;

// The body of a recipe: the one ingredient group, the balance of the ingredients, the values per
// 100 g of the cooked dish, the cooked weight and the description, each with its edit button.
class RecipeDetailBody final : public EntryListBody {
    Q_OBJECT
public:
    RecipeDetailBody(AppSession& session, std::int64_t recipeId, QWidget* parent = nullptr);

    // Builds the body for the recipe's header and ingredients.
    void showRecipe(const Name4& recipe, const QList<Eat>& ingredients);

Q_SIGNALS:
    void editCookedWeight();
    void editDescription();

protected:
    std::int64_t owner() const override { return m_recipeId; }
    void addTotals(QVBoxLayout* column, QWidget* content, bool hasEntries) override;
    void addBelow(QVBoxLayout* column, QWidget* content, bool hasEntries) override;

private:
    std::int64_t m_recipeId;
    Name4 m_recipe;
};
