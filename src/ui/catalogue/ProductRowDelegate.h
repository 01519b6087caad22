#pragma once

#include "FoodRowDelegate.h"

#include <QPixmap>

class ProductListModel;

// Draws a product of the products list as a food row with its menu button at the right.
class ProductRowDelegate final : public FoodRowDelegate {
    Q_OBJECT
public:
    // Width at the right of the kcal column: the menu button and its gaps.
    static constexpr int menuArea = 44;

    ProductRowDelegate(const ProductListModel& model, const bool& fullView, QObject* parent = nullptr);

    // Where the menu button of a row of `row` is drawn.
    static QRect menuButtonRect(const QRect& row);

protected:
    // Only the menu button under the pointer is lit, not the row: a tap on the row does nothing.
    void paintHover(QPainter* painter, const QRect& row) const override;
    void paintRightArea(QPainter* painter, const QStyleOptionViewItem& option, const QRect& area,
                        const Food& food) const override;

private:
    QPixmap m_menuIcon;
};
