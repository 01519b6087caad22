/*
 * Measures and paints list rows straight from the entry model, without a widget for each row. The
 * view's sizeHint() calls reach rowHeight(), which measures a row once and keeps the result for
 * one width; signals from the model drop what was kept. paint() works the positions out again
 * through the same nameLeft(), endWidth() and nameHeight(), so measured and drawn rows agree only
 * while these helpers and the steps in paint() change together.
 */
#include "EntryRowDelegate.h"

#include "EntryRowsModel.h"
#include "ListMetrics.h"
#include "core/app/Numbers.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/kit/Theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// The margins of a widget row.
constexpr int rowTop = 6;
constexpr int rowBottom = 6;
constexpr int lineGap = 2;
constexpr int divider = 1;

// Characters whose advances are kept: Latin and Cyrillic.
constexpr char16_t plainCharEnd = 0x0530;
// How much wider than the sum of its characters' advances a name may come out of its layout: the
// name font's kerning only draws pairs together, this covers fonts that set some apart. Names
// that close to the width are measured through their layout.
constexpr qreal kerningSlack = 2;
constexpr qreal kerningShare = 0.03;

// Shared by nameHeight() and paint(), so a name breaks at the same places when measured and when
// drawn.
QTextOption wrapping() {
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

// The model is kept by reference and must outlive the delegate's use of it. The line heights are
// computed from the font members, which works because the header declares the fonts first.
EntryRowDelegate::EntryRowDelegate(const EntryRowsModel& model, bool fullView, bool dayFullView,
                                   QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_fullView(fullView), m_dayFullView(dayFullView),
      m_nameFont(Theme::font(16)), m_valueFont(Theme::font(14)), m_badgeFont(Theme::font(12)),
      m_deleteMark(Icons::pixmap(Icons::DeleteForever, Theme::lightGrey, ListMetrics::mark)),
      m_nameLine(QFontMetrics(m_nameFont).height()), m_valueLine(QFontMetrics(m_valueFont).height()),
      m_advances(plainCharEnd, 0) {
    // Other rows or other names: their heights are measured again.
    connect(&model, &QAbstractItemModel::modelReset, this, &EntryRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &EntryRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &EntryRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &EntryRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::rowsMoved, this, &EntryRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                // An empty role list means that anything may have changed; a change limited to
                // other roles keeps the heights.
                if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                    forgetHeights();
            });
}

void EntryRowDelegate::forgetHeights() {
    m_heightsWidth = -1;
    m_heights.clear();
}

// The sum of the steps by which paint() moves endX, plus the mark itself; a change in one needs
// the same in the other. Without kcal the columns shrink and the name gets the room.
int EntryRowDelegate::endWidth(double kcal) const {
    int width = kcal > 0 ? ListMetrics::kcal : ListMetrics::emptyKcal;
    if (m_dayFullView)
        width += 4 + (kcal > 0 ? ListMetrics::percentBadge : ListMetrics::emptyKcal) + 5;
    return width + ListMetrics::markGap + ListMetrics::mark;
}

int EntryRowDelegate::nameLeft() const {
    return ListMetrics::rowLeft + (m_model.selecting() ? 0 : ListMetrics::nameIndent);
}

qreal EntryRowDelegate::plainWidth(const QString& name) const {
    qreal width = 0;
    for (const QChar ch : name) {
        const char16_t code = ch.unicode();
        // This also keeps the index inside m_advances, which has plainCharEnd places. The halves
        // of a surrogate pair lie above the limit, so such names are shaped instead.
        if (code >= plainCharEnd)
            return -1;
        qreal advance = m_advances[code];
        if (advance == 0)
            advance = measureAdvance(code);
        if (advance < 0)
            return -1;
        width += advance;
    }
    return width;
}

qreal EntryRowDelegate::measureAdvance(char16_t code) const {
    const QChar ch(code);
    const QFontMetricsF metrics(m_nameFont);
    // Control characters such as line breaks, combining marks and characters the font lacks get
    // -1, which is kept like an advance, so the check runs once for them.
    const bool plain = ch.isPrint() && ch.category() != QChar::Mark_NonSpacing &&
                       ch.category() != QChar::Other_Format && metrics.inFont(ch);
    const qreal advance = plain ? metrics.horizontalAdvance(ch) : -1;
    m_advances[code] = advance;
    return advance;
}

int EntryRowDelegate::nameHeight(const QString& name, int width) const {
    // Most names fit one line with room to spare: adding up their characters' advances is much
    // cheaper than shaping them, and shaping than laying them out.
    const qreal plain = plainWidth(name);
    // With a sum of 200 the name needs 200 + 2 + 6 = 208 pixels to be taken as one line here; at a
    // width of 205 it is shaped instead. An empty name sums to 0 and still gets the height of a
    // line.
    if (plain >= 0 && plain + kerningSlack + plain * kerningShare <= width)
        return m_nameLine;
    const QFontMetrics metrics(m_nameFont);
    if (metrics.horizontalAdvance(name) <= width)
        return metrics.height();
    QTextLayout layout(name, m_nameFont);
    layout.setTextOption(wrapping());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line needs its width before its height is read or the next one is created. The
        // minimum of 1 covers a row narrower than its fixed columns.
        line.setLineWidth(std::max(width, 1));
        height += line.height();
    }
    layout.endLayout();
    return std::max(static_cast<int>(std::ceil(height)), metrics.height());
}

// In a row 50 high the first entry keeps 50 - 6 - 6 = 38 for its content, a later one 37, as the
// divider takes the top pixel.
QRect EntryRowDelegate::content(const QRect& row, int index) const {
    return row.adjusted(0, (index > 0 ? divider : 0) + rowTop, 0, -rowBottom);
}

QRect EntryRowDelegate::endArea(const QRect& row, int index) const {
    const double kcal = Portion::of(m_model.entry(index)).kcal;
    // QRect::right() is the last pixel inside, so 1 is added to get the edge: 400 for a row from 0
    // of width 400.
    const int right = row.right() + 1 - ListMetrics::rightPadding;
    const QRect inner = content(row, index);
    return {right - endWidth(kcal), inner.top(), endWidth(kcal), inner.height()};
}

int EntryRowDelegate::rowHeight(int row, int width) const {
    // A new width discards every height. The size check catches a row count that changed before
    // the model's signal reached forgetHeights().
    if (width != m_heightsWidth || m_heights.size() != static_cast<size_t>(m_model.rowCount())) {
        m_heightsWidth = width;
        m_heights.assign(static_cast<size_t>(m_model.rowCount()), 0);
    }
    if (row < 0 || static_cast<size_t>(row) >= m_heights.size())
        return 0;
    int& height = m_heights[static_cast<size_t>(row)];
    // 0 stands for not yet measured; a measured row can't be 0, since its margins and line gap
    // alone make 14.
    if (height == 0) {
        const Eat& entry = m_model.entry(row);
        // The same width paint() gets as end.left() - left, as long as the row is drawn at the
        // width it was measured for; otherwise the name could wrap into more lines than the row
        // has room for.
        const int nameWidth =
            width - nameLeft() - ListMetrics::rightPadding - endWidth(Portion::of(entry).kcal);
        height = (row > 0 ? divider : 0) + rowTop + nameHeight(entry.name, nameWidth) + lineGap +
                 m_valueLine + rowBottom;
    }
    return height;
}

QSize EntryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = option.rect.width();
    // In an item view the viewport's width counts, whatever rect the option carries, so repeated
    // calls share one table of heights.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    return {width, rowHeight(index.row(), width)};
}

void EntryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const int row = index.row();
    const Eat& entry = m_model.entry(row);
    const Portion portion = Portion::of(entry);
    const bool selecting = m_model.selecting();
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (row > 0)
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), divider),
                          Theme::rowDivider);
    const QRect inner = content(option.rect, row);
    const QRect end = endArea(option.rect, row);
    if (option.state & QStyle::State_HasFocus)
        Theme::drawFocusRing(*painter, inner.adjusted(ListMetrics::rowLeft, 0, 0, 0));

    // The name, wrapped into the width left of the kcal.
    const int left = option.rect.left() + nameLeft();
    const int nameWidth = end.left() - left;
    const int nameHeight = this->nameHeight(entry.name, nameWidth);
    painter->setFont(m_nameFont);
    painter->setPen(Theme::lightGrey);
    painter->drawText(QRectF(left, inner.top(), nameWidth, nameHeight), entry.name, wrapping());

    // The weight and, in full view, the nutrients, in the columns of the header.
    const int valueHeight = m_valueLine;
    const int valuesTop = inner.top() + nameHeight + lineGap;
    int x = option.rect.left() + (selecting ? ListMetrics::rowLeft + 5 : ListMetrics::leftGap);
    painter->setFont(m_valueFont);
    painter->setPen(Theme::lightGrey);
    const QString weight = NutritionFormat::weight(entry.weight);
    painter->drawText(QRect(x, valuesTop, ListMetrics::rowWeight, valueHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, weight);
    x += ListMetrics::rowWeight;
    if (m_fullView) {
        const double values[] = {portion.protein, portion.fat, portion.carb};
        const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
        for (int i = 0; i < 3; ++i) {
            painter->setPen(colors[i]);
            painter->drawText(QRect(x, valuesTop, ListMetrics::nutrient, valueHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, NutritionFormat::nutrient(values[i]));
            x += ListMetrics::nutrient;
        }
    }

    // At the right: the share badge of the day's full view, the kcal, the mark.
    int endX = end.left();
    // From here endX walks through the columns endWidth() added up; the branches without kcal
    // advance by emptyKcal to match.
    if (m_dayFullView) {
        endX += 4;
        if (portion.kcal > 0) {
            // For an area of 40 pixels from 0, center().y() is 19, so the badge covers 10 to 29
            // with 10 pixels free above and below.
            const QRect badge(endX, end.center().y() - 9, ListMetrics::percentBadge, 20);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Theme::badge);
            painter->drawRoundedRect(badge, 10, 10);
            painter->setFont(m_badgeFont);
            painter->setPen(Theme::brightText);
            painter->drawText(badge, Qt::AlignCenter,
                              Numbers::fixed(100 * portion.kcal / ListMetrics::referenceKcal, 1) + u'%');
            endX += ListMetrics::percentBadge;
        } else {
            endX += ListMetrics::emptyKcal;
        }
        endX += 5;
    }
    if (portion.kcal > 0) {
        painter->setFont(m_valueFont);
        painter->setPen(Theme::lighterGrey);
        painter->drawText(QRect(endX, end.top(), ListMetrics::kcal, end.height()),
                          Qt::AlignRight | Qt::AlignVCenter, NutritionFormat::kcal(portion.kcal));
        endX += ListMetrics::kcal;
    } else {
        endX += ListMetrics::emptyKcal;
    }
    endX += ListMetrics::markGap;
    const QRect mark(endX, end.center().y() - ListMetrics::mark / 2, ListMetrics::mark, ListMetrics::mark);
    // Box and pixmap start from the same square, so endArea() covers the mark in both modes.
    if (selecting) {
        SelectionCheckBox::paintBox(*painter, mark, m_model.isSelected(row), true, false);
    } else {
        painter->drawPixmap(mark.topLeft(), m_deleteMark);
    }
    painter->restore();
}
