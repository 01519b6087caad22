/*
 * Fills a food row's right area with a menu icon and lights a rounded square behind it while the
 * pointer is over that area.
 */
#include "ProductRowDelegate.h"

#include "ProductListModel.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QWidget>

namespace {

constexpr int menuIconSize = 24;

} // namespace

ProductRowDelegate::ProductRowDelegate(const ProductListModel& model, const bool& fullView, QObject* parent)
    : FoodRowDelegate(model, fullView, menuArea, parent),
      m_menuIcon(Icons::pixmap(Icons::MoreVert, Theme::textDim, menuIconSize)) {}

QRect ProductRowDelegate::menuButtonRect(const QRect& row) {
    // Must equal the area FoodRowDelegate::paint() hands to paintRightArea(), which leaves out the
    // divider's pixel.
    return {row.right() + 1 - menuArea, row.top(), menuArea, row.height() - 1};
}

void ProductRowDelegate::paintHover(QPainter*, const QRect&) const {}

void ProductRowDelegate::paintRightArea(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QRect& area, const Food&) const {
    // The hover state covers the whole row, so the cursor's position decides about the button.
    if ((option.state & QStyle::State_MouseOver) && option.widget) {
        const QPoint cursor = option.widget->mapFromGlobal(QCursor::pos());
        if (area.contains(cursor)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Theme::hover);
            painter->drawRoundedRect(QRect(area.center().x() - 17, area.center().y() - 17, 34, 34), 6, 6);
        }
    }
    // center() rounds down: an area from 356 to 399 gives 377, and the added 1 leaves ten pixels
    // on both sides.
    painter->drawPixmap(area.center().x() - menuIconSize / 2 + 1, area.center().y() - menuIconSize / 2 + 1,
                        menuIconSize, menuIconSize, m_menuIcon);
}
