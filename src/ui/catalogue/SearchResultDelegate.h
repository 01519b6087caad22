#pragma once

#include "FoodRowDelegate.h"

#include <QPixmap>

class SearchResultModel;

// Draws a search result as a food row: base products' names in a light green, and at the right
// the source icon (recipes green, own products blue).
class SearchResultDelegate final : public FoodRowDelegate {
    Q_OBJECT
public:
    // Width at the right of the kcal column: the source icon and its gaps.
    static constexpr int iconArea = 40;

    SearchResultDelegate(const SearchResultModel& model, const bool& fullView, QObject* parent = nullptr);

protected:
    QColor nameColor(const Food& food) const override;
    void paintRightArea(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                        const Food& food) const override;

private:
    QPixmap m_recipeIcon;
    QPixmap m_ownIcon;
};
