/*
 * Measures and paints one food row for a list view. sizeHint() and paint() both take the name's
 * lines from nameLines() at the width given by nameWidth(), so the height reserved fits the text
 * drawn as long as both see the same row width. Subclasses supply the right area and may change
 * the name's colour and the hover. The view flag is shared with the owner and read on each call.
 */
#include "FoodRowDelegate.h"

#include "FoodListModel.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/RowListView.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/ListMetrics.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr int topPadding = 8;
constexpr int bottomPadding = 8;
constexpr int valuesGap = 3;
constexpr int nameLeft = ListMetrics::rowLeft + ListMetrics::nameIndent;
constexpr int valueHeight = 18;
constexpr int maxNameLines = 2;
constexpr int kcalWidth = 80;
constexpr int kcalGap = 8;

} // namespace

// `fullView` is kept as a reference, so a switch of the view shows at the next measuring and
// painting. The flag and the model must outlive the delegate, and a temporary must not be passed
// for either.
FoodRowDelegate::FoodRowDelegate(const FoodListModel& model, const bool& fullView, int rightArea,
                                 QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_fullView(fullView), m_rightArea(rightArea),
      m_nameFont(Theme::font(16)), m_valueFont(Theme::font(14)) {}

QColor FoodRowDelegate::nameColor(const Food&) const {
    return Theme::lightGrey;
}

void FoodRowDelegate::paintHover(QPainter* painter, const QRect& row) const {
    painter->fillRect(row, Theme::selectedRow);
}

QStringList FoodRowDelegate::nameLines(const QString& name, int width) const {
    // A very narrow row can make the width zero or negative; one pixel is the least the layout is
    // given.
    width = std::max(width, 1);
    QTextLayout layout(name, m_nameFont);
    // A word longer than the line breaks anywhere instead of running out of the row.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < maxNameLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const int start = line.textStart();
        // The last line allowed takes the whole rest of the name, not just the part the layout
        // would place on it. That way elidedText() sees the overflow and ends the line with an
        // ellipsis; a rest that fits stays as it is.
        if (lines.size() == maxNameLines - 1) {
            lines << QFontMetrics(m_nameFont).elidedText(name.mid(start).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << name.mid(start, line.textLength()).trimmed();
    }
    layout.endLayout();
    // At least one line is returned, so a row without a name keeps the height of one line, which
    // the kcal needs in the short view.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

QSize FoodRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = option.rect.width();
    // The height depends on the width through the line breaks, so the viewport's real width is
    // preferred to the one in the option.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    const Food& food = m_model.food(index.row());
    const int nameHeight = static_cast<int>(nameLines(food.name, nameWidth(width)).size()) *
                           QFontMetrics(m_nameFont).lineSpacing();
    // The short view has no values line: its kcal stands beside the name.
    const int valuesHeight = m_fullView ? valuesGap + valueHeight : 0;
    // The final 1 is the divider's pixel. For a name of two lines of 20 the height is 8 + 40 + 21
    // + 8 + 1 = 78 in the full view and 57 in the short one.
    return {width, topPadding + nameHeight + valuesHeight + bottomPadding + 1};
}

// In the short view the name gives up 88 pixels (80 + 8) to the kcal beside it; in the full view
// the kcal stands below.
int FoodRowDelegate::nameWidth(int rowWidth) const {
    return rowWidth - nameLeft - m_rightArea - (m_fullView ? 0 : kcalWidth + kcalGap);
}

void FoodRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const Food& food = m_model.food(index.row());
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);

    // The backgrounds come before the text, or they would cover it. The bottom pixel is left out
    // for the divider.
    if (index.data(RowListView::openRole).toBool())
        Theme::paintOpenRow(*painter, row.adjusted(0, 0, 0, -1));
    if (option.state & QStyle::State_MouseOver)
        paintHover(painter, row);
    if (option.state & QStyle::State_HasFocus)
        Theme::drawFocusRing(*painter, row.adjusted(0, 0, 0, -1));

    // The name, up to two lines.
    const int width = nameWidth(row.width());
    const int lineSpacing = QFontMetrics(m_nameFont).lineSpacing();
    painter->setFont(m_nameFont);
    painter->setPen(nameColor(food));
    int y = row.top() + topPadding;
    for (const QString& line : nameLines(food.name, width)) {
        painter->drawText(QRect(row.left() + nameLeft, y, width, lineSpacing),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineSpacing;
    }

    // Values per 100 g in the columns of the header; in the short view the kcal on the name's line.
    painter->setFont(m_valueFont);
    // In the full view `y` already stands below the last name line. In the short view the kcal is
    // centred on the first name line, even when the name has two.
    const int valuesTop = m_fullView ? y + valuesGap : row.top() + topPadding;
    const int valuesHeight = m_fullView ? valueHeight : lineSpacing;
    if (m_fullView) {
        const double values[] = {food.prote, food.fat, food.carb};
        const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
        // The weight column is skipped and left blank, so the nutrients start where the entry
        // lists have them.
        int x = row.left() + ListMetrics::leftGap + ListMetrics::weight;
        for (int i = 0; i < 3; ++i) {
            painter->setPen(colors[i]);
            painter->drawText(QRect(x, valuesTop, ListMetrics::nutrient, valueHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, NutritionFormat::nutrient(values[i]));
            x += ListMetrics::nutrient;
        }
    }
    painter->setPen(Theme::lighterGrey);
    // QRect::right() is left + width - 1, hence the + 1. A row from 0, 400 wide, with a right area
    // of 40 gives 399 + 1 - 40 = 360, and the kcal box runs from 280 to 360.
    const int kcalRight = row.right() + 1 - m_rightArea;
    painter->drawText(QRect(kcalRight - kcalWidth, valuesTop, kcalWidth, valuesHeight),
                      Qt::AlignRight | Qt::AlignVCenter, NutritionFormat::kcal(food.calo));

    paintRightArea(painter, option, QRect(kcalRight, row.top(), m_rightArea, row.height() - 1), food);

    painter->setPen(Qt::NoPen);
    // Drawn last, over a hover fill that takes in the whole row.
    painter->fillRect(QRect(row.left(), row.bottom(), row.width(), 1), Theme::divider);
    painter->restore();
}
