/*
 * Gives search rows their name colour and source icon on top of FoodRowDelegate. Both are chosen
 * by food.id, which in a search result is compared with the source constants of ProductSearch and
 * so must not be taken for a row id. The icons are rendered once in the constructor and reused in
 * every paint.
 */
#include "SearchResultDelegate.h"

#include "SearchResultModel.h"
#include "core/catalogue/ProductSearch.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QPainter>

namespace {

constexpr int sourceIconSize = 20;

} // namespace

SearchResultDelegate::SearchResultDelegate(const SearchResultModel& model, const bool& fullView,
                                           QObject* parent)
    : FoodRowDelegate(model, fullView, iconArea, parent),
      m_recipeIcon(Icons::pixmap(Icons::Recipes, Theme::recipeSource, sourceIconSize)),
      m_ownIcon(Icons::pixmap(Icons::Products, Theme::ownSource, sourceIconSize)) {}

QColor SearchResultDelegate::nameColor(const Food& food) const {
    return food.id == ProductSearch::BaseSource ? Theme::lightGreen : Theme::lightGrey;
}

void SearchResultDelegate::paintRightArea(QPainter* painter, const QStyleOptionViewItem&, const QRect& area,
                                          const Food& food) const {
    // Recipes and own products have an icon; base products none.
    const QPixmap* icon = food.id == ProductSearch::RecipeSource ? &m_recipeIcon
                          : food.id == ProductSearch::OwnSource  ? &m_ownIcon
                                                                 : nullptr;
    if (icon) {
        // Centres the icon: in an area 40 wide it starts (40 - 20) / 2 = 10 from the left edge.
        const int x = area.left() + (area.width() - sourceIconSize) / 2;
        const int y = area.top() + (area.height() - sourceIconSize) / 2;
        painter->drawPixmap(x, y, sourceIconSize, sourceIconSize, *icon);
    }
}
