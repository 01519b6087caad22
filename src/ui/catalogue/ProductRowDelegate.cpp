#include "ProductRowDelegate.h"

#include "ProductListModel.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/app/Icons.h"
#include "ui/app/Theme.h"
#include "ui/nutrition/ListMetrics.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr int topPadding = 8;
constexpr int bottomPadding = 8;
constexpr int lineGap = 3;
constexpr int nameLeft = ListMetrics::rowLeft + ListMetrics::nameIndent;
constexpr int iconSize = 24;
constexpr int valueHeight = 18;
constexpr int maxNameLines = 2;

} // namespace

ProductRowDelegate::ProductRowDelegate(const ProductListModel& model, const bool& fullView, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_fullView(fullView), m_nameFont(Theme::font(16)),
      m_valueFont(Theme::font(14)), m_menuIcon(Icons::pixmap(Icons::MoreVert, Theme::textDim, iconSize)) {}

QRect ProductRowDelegate::menuButtonRect(const QRect& row) {
    return {row.right() + 1 - menuArea, row.top(), menuArea, row.height() - 1};
}

QStringList ProductRowDelegate::nameLines(const QString& name, int width) const {
    width = std::max(width, 1);
    QTextLayout layout(name, m_nameFont);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxNameLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        if (lines.size() == maxNameLines - 1) {
            lines << QFontMetrics(m_nameFont).elidedText(name.mid(start).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << name.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = option.rect.width();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    const Food& food = m_model.food(index.row());
    const int nameHeight = static_cast<int>(nameLines(food.name, width - nameLeft - menuArea).size()) *
                           QFontMetrics(m_nameFont).lineSpacing();
    return {width, topPadding + nameHeight + lineGap + valueHeight + bottomPadding + 1};
}

void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const Food& food = m_model.food(index.row());
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Theme::focusRing, 1, Qt::DotLine));
        painter->drawRect(row.adjusted(0, 0, -1, -2));
    }

    const int nameWidth = row.width() - nameLeft - menuArea;
    const int lineSpacing = QFontMetrics(m_nameFont).lineSpacing();
    painter->setFont(m_nameFont);
    painter->setPen(Theme::lightGrey);
    int y = row.top() + topPadding;
    for (const QString& line : nameLines(food.name, nameWidth)) {
        painter->drawText(QRect(row.left() + nameLeft, y, nameWidth, lineSpacing),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineSpacing;
    }

    painter->setFont(m_valueFont);
    const int valuesTop = y + lineGap;
    if (m_fullView) {
        const double values[] = {food.prote, food.fat, food.carb};
        const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
        int x = row.left() + ListMetrics::leftGap + ListMetrics::weight;
        for (int i = 0; i < 3; ++i) {
            painter->setPen(colors[i]);
            painter->drawText(QRect(x, valuesTop, ListMetrics::nutrient, valueHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, NutritionFormat::nutrient(values[i]));
            x += ListMetrics::nutrient;
        }
    }
    painter->setPen(Theme::lighterGrey);
    const int kcalRight = row.right() + 1 - menuArea;
    painter->drawText(QRect(kcalRight - 80, valuesTop, 80, valueHeight), Qt::AlignRight | Qt::AlignVCenter,
                      NutritionFormat::kcal(food.calo));

    // The menu button; lit under the pointer.
    const QRect button = menuButtonRect(row);
    if ((option.state & QStyle::State_MouseOver) && option.widget) {
        const QPoint cursor = option.widget->mapFromGlobal(QCursor::pos());
        if (button.contains(cursor)) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Theme::hover);
            painter->drawRoundedRect(QRect(button.center().x() - 17, button.center().y() - 17, 34, 34), 6, 6);
        }
    }
    painter->drawPixmap(button.center().x() - iconSize / 2 + 1, button.center().y() - iconSize / 2 + 1,
                        iconSize, iconSize, m_menuIcon);

    painter->setPen(Qt::NoPen);
    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), Theme::divider);
    painter->restore();
}
