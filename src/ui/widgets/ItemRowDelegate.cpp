/*
 * Measures and paints the rows of an item list straight from the model. Heights are kept by row
 * number, with 0 for a row not measured yet; the model's signals shift, clear or drop them so that
 * they stay in step with the rows, and sizeHint fills them in as they are asked for. Painting
 * works out its rectangles from the row it is given, using the same widths as the measuring, so a
 * name breaks into as many lines as its height allowed for. The focused part and the hovered end
 * are set from outside and only change how a row is drawn.
 */
#include "ItemRowDelegate.h"

#include "ItemRowsModel.h"
#include "ui/kit/FlatButtonStyle.h"
#include "ui/kit/Icons.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/kit/Theme.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionToolButton>

#include <cmath>

namespace {

constexpr int itemRowMinHeight = 52;
constexpr int itemRowRightMargin = 6;
constexpr int itemRowSpacing = 6;
constexpr int itemMenuButtonSize = 33; // a 22-pixel icon in its padding and frame
constexpr int itemMenuIconSize = 22;
constexpr int itemRowDivider = 1;
// 6 + 6 + 33 = 45 pixels. Column headers leave rowEnd free to line up with the rows, so a change
// to one of these sizes has to be made there as well.
static_assert(ItemRowDelegate::rowEnd == itemRowRightMargin + itemRowSpacing + itemMenuButtonSize);

// The rations' look: the name from 16 px, the value and its note in a column 8 px after it.
constexpr int noteLookLeft = 16;
constexpr int noteLookVertical = 6;
constexpr int noteLookGap = 8;
// The recipes' look: the name from 10 px, the figures 2 px under it.
constexpr int figureLookLeft = 10;
constexpr int figureLookVertical = 8;
constexpr int figureLookGap = 2;
// A value wider than its column widens it by the text and this gap, as the header's cells do.
constexpr int valueOverflowGap = 6;

} // namespace

// The height of a figure line is rounded up to whole pixels, so 16.3 becomes 17 and the text is
// not cut.
ItemRowDelegate::ItemRowDelegate(const ItemRowsModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_valueFont(Theme::font(14)), m_noteFont(Theme::font(11)),
      m_names(Theme::font(16)), m_values(m_valueFont),
      m_figureLine(static_cast<int>(std::ceil(QFontMetricsF(m_valueFont).height()))),
      m_menuIcon(Icons::icon(Icons::Menu, Theme::textDim, itemMenuIconSize)) {
    // Other rows, other names or another end of the rows: their heights are measured again.
    connect(&model, &QAbstractItemModel::modelReset, this, &ItemRowDelegate::forgetHeights);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &ItemRowDelegate::forgetHeights);
    // Rows inserted, removed or changed: the others keep theirs (a list of thousands measured
    // again at every change would wait on it).
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // The signal comes when the model already counts the new rows. With 10 heights kept and
        // rows 3 and 4 inserted, the model has 12: 10 + 2 matches, two zeros go in at 3, and the
        // old row 3 keeps its height as row 5. If the numbers disagree, as when nothing has been
        // measured yet, all heights are dropped, since a shifted list would give rows their
        // neighbours' heights.
        const auto count = static_cast<size_t>(last - first + 1);
        if (m_heights.size() + count != static_cast<size_t>(m_model.rowCount()) ||
            static_cast<size_t>(first) > m_heights.size()) {
            forgetHeights();
            return;
        }
        m_heights.insert(m_heights.begin() + first, count, 0);
    });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // Here the model has already lost the rows: 12 heights kept and 10 rows left fit a removal
        // of 2. The last row is included in the signal's range but the end of an erase is not,
        // hence the 1 added below.
        const auto count = static_cast<size_t>(last - first + 1);
        if (m_heights.size() != static_cast<size_t>(m_model.rowCount()) + count ||
            static_cast<size_t>(last) >= m_heights.size()) {
            forgetHeights();
            return;
        }
        m_heights.erase(m_heights.begin() + first, m_heights.begin() + last + 1);
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                // An empty list of roles means in Qt that anything may have changed, so it counts
                // as a change of text. A change that names only other roles leaves the heights
                // alone.
                if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole))
                    return;
                for (int row = from.row(); row <= to.row(); ++row) {
                    if (row >= 0 && static_cast<size_t>(row) < m_heights.size())
                        m_heights[static_cast<size_t>(row)] = 0;
                }
            });
}

void ItemRowDelegate::setLook(Look look, Columns columns) {
    m_look = look;
    m_columns = columns;
    // Look and columns both decide how wide a name may run, so no height measured before still
    // holds. Laying the rows out again is left to the caller.
    forgetHeights();
}

void ItemRowDelegate::forgetHeights() {
    // No viewport is -1 wide, so the next sizeHint is sure to start the heights afresh.
    m_viewportWidth = -1;
    m_heightsWidth = -1;
    m_heights.clear();
}

void ItemRowDelegate::setFocusedPart(int row, ItemRowPart part) {
    // Only remembered: the change shows when the rows concerned are next painted.
    m_focusedRow = row;
    m_focusedPart = part;
}

void ItemRowDelegate::setHoveredEnd(int row) {
    m_hoveredEnd = row;
}

int ItemRowDelegate::endWidth() const {
    // Selection mode can change this width, and with it the room for names and their line breaks,
    // so heights measured in one mode need not hold in the other.
    return m_model.selecting() ? SelectionCheckBox::areaWidth : itemMenuButtonSize;
}

int ItemRowDelegate::bodyWidth(int rowWidth) const {
    // A row 400 wide with its menu button leaves 400 - 6 - 6 - 33 = 355 for the body.
    return rowWidth - itemRowRightMargin - itemRowSpacing - endWidth();
}

int ItemRowDelegate::valueWidth(int index) const {
    if (m_look == Look::ValueAndNote)
        return m_columns.value;
    // Only the look with figures widens the column. At a column of 60, a text of 60.2 is rounded
    // up to 61 and gets 67, while one of exactly 60 keeps 60. The name gives up the difference.
    const int needed = static_cast<int>(std::ceil(m_values.width(m_model.row(index).value)));
    return needed > m_columns.value ? needed + valueOverflowGap : m_columns.value;
}

int ItemRowDelegate::nameWidth(int rowWidth, int index) const {
    // Must come to the same width as paintBody works out from the value's rectangle, or the
    // painted name could take more lines than were measured. With a body of 355 and a value column
    // of 80, the name gets 355 - 16 - 8 - 80 = 251 here, and 251 there.
    if (m_look == Look::ValueAndNote)
        return bodyWidth(rowWidth) - noteLookLeft - noteLookGap - valueWidth(index);
    return bodyWidth(rowWidth) - figureLookLeft - valueWidth(index);
}

int ItemRowDelegate::contentHeight(int index, int rowWidth) const {
    const ItemRow& item = m_model.row(index);
    const int names = m_names.count(item.name, nameWidth(rowWidth, index)) * m_names.lineHeight();
    const int needed =
        m_look == Look::ValueAndNote
            ? 2 * noteLookVertical + names
            : 2 * figureLookVertical + names + (m_model.hasFigures(index) ? figureLookGap + m_figureLine : 0);
    return std::max(needed, itemRowMinHeight);
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const size_t rows = static_cast<size_t>(m_model.rowCount());
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int viewportWidth = view ? view->viewport()->width() : option.rect.width();
    // Two widths are kept: the viewport's as last seen, and the one the rows were measured at,
    // which may already leave out a scroll bar yet to appear.
    if (viewportWidth != m_viewportWidth || m_heights.size() != rows) {
        m_viewportWidth = viewportWidth;
        int width = viewportWidth;
        // So many rows that the scroll bar is sure to show: they are laid out at the width it
        // leaves them at once, rather than once more as it appears.
        const QScrollBar* bar = view ? view->verticalScrollBar() : nullptr;
        // The minimum height makes this a lower bound: 20 rows need at least 1040 pixels, so a
        // viewport of 800 will surely scroll. The product is taken in 64 bits so that a very long
        // list cannot overflow it.
        if (bar && view->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && !bar->isVisibleTo(view) &&
            static_cast<qint64>(rows) * itemRowMinHeight > view->viewport()->height())
            width -= bar->sizeHint().width();
        // Keeps the heights when the foreseen bar appears. A viewport of 400 with a bar of 15 is
        // measured at 385; once the bar shows, the viewport itself is 385, the width is unchanged
        // and no row is measured again.
        if (width != m_heightsWidth || m_heights.size() != rows) {
            m_heightsWidth = width;
            m_heights.assign(rows, 0);
        }
    }
    const int row = index.row();
    if (row < 0 || static_cast<size_t>(row) >= rows)
        return {m_heightsWidth, 0};
    // A reference, so the height worked out below is stored for the next call. 0 can stand for
    // "not measured" because a real height is at least 52 + 1.
    int& height = m_heights[static_cast<size_t>(row)];
    if (height == 0)
        height = contentHeight(row, m_heightsWidth) + itemRowDivider;
    return {m_heightsWidth, height};
}

QRect ItemRowDelegate::bodyRect(const QRect& row, int) const {
    // Leaves out the divider at the bottom, so the focus ring does not run over it.
    return {row.left(), row.top(), bodyWidth(row.width()), row.height() - itemRowDivider};
}

QRect ItemRowDelegate::endRect(const QRect& row, int) const {
    const int content = row.height() - itemRowDivider;
    const int width = endWidth();
    const int height = m_model.selecting() ? SelectionCheckBox::areaHeight : itemMenuButtonSize;
    // Placed from the right edge and centred above the divider: in a row 400 wide and 53 high the
    // menu button starts at x 361, 6 after the body's end, and at y (52 - 33) / 2 = 9.
    return {row.right() + 1 - itemRowRightMargin - width, row.top() + (content - height) / 2, width, height};
}

QRect ItemRowDelegate::partRect(const QRect& row, int index, ItemRowPart part) const {
    return part == ItemRowPart::Body ? bodyRect(row, index) : endRect(row, index);
}

QRect ItemRowDelegate::boxRect(const QRect& row, int index) const {
    return SelectionCheckBox::boxIn(endRect(row, index));
}

QRect ItemRowDelegate::valueRect(const QRect& row, int index) const {
    const QRect body = bodyRect(row, index);
    const int vertical = m_look == Look::ValueAndNote ? noteLookVertical : figureLookVertical;
    const int width = valueWidth(index);
    // Ends at the body's right edge. Its top and height also serve the name, which is why the
    // vertical padding of the look is taken off here.
    return {body.right() + 1 - width, body.top() + vertical, width, body.height() - 2 * vertical};
}

void ItemRowDelegate::paintBody(QPainter* painter, const QRect& row, int index) const {
    const ItemRow& item = m_model.row(index);
    const QRect value = valueRect(row, index);
    const bool notes = m_look == Look::ValueAndNote;
    const int left = row.left() + (notes ? noteLookLeft : figureLookLeft);
    const int width = notes ? value.left() - noteLookGap - left : value.left() - left;
    const QStringList lines = m_names.lines(item.name, width);
    const int namesHeight = static_cast<int>(lines.size()) * m_names.lineHeight();
    // The lines as found, each one a line of the text drawn: the name's own layout breaks
    // nowhere else.
    const QString shown = lines.join(QChar::LineSeparator);
    painter->setFont(m_names.font());
    painter->setPen(Theme::lightGrey);
    if (notes) {
        painter->drawText(QRect(left, value.top(), width, value.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          shown);
        // The value takes the upper half and the note the rest, so an odd height loses nothing: 45
        // is split into 22 and 23.
        const int half = value.height() / 2;
        painter->setFont(m_valueFont);
        painter->setPen(Theme::lighterGrey);
        painter->drawText(QRect(value.left(), value.top(), value.width(), half),
                          Qt::AlignRight | Qt::AlignVCenter, item.value);
        painter->setFont(m_noteFont);
        painter->setPen(Theme::textDim);
        painter->drawText(QRect(value.left(), value.top() + half, value.width(), value.height() - half),
                          Qt::AlignRight | Qt::AlignVCenter, item.note);
        return;
    }
    // Without figures the name is centred in the whole height; with them it is held to the top, so
    // that the figures follow right under its last line.
    if (!m_model.hasFigures(index)) {
        painter->drawText(QRect(left, value.top(), width, value.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          shown);
    } else {
        painter->drawText(QRect(left, value.top(), width, namesHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          shown);
        const QColor colors[] = {Theme::protein, Theme::fat, Theme::carb};
        painter->setFont(m_valueFont);
        int x = left;
        const int y = value.top() + namesHeight + figureLookGap;
        const QStringList figures = m_model.figures(index);
        for (qsizetype i = 0; i < figures.size(); ++i) {
            // The colours start again after the third, so a longer list of figures stays within
            // the array.
            painter->setPen(colors[i % 3]);
            painter->drawText(QRect(x, y, m_columns.figure, m_figureLine), Qt::AlignLeft | Qt::AlignVCenter,
                              figures.at(i));
            x += m_columns.figure;
        }
    }
    painter->setFont(m_valueFont);
    painter->setPen(Theme::textDim);
    painter->drawText(value, Qt::AlignRight | Qt::AlignVCenter, item.value);
}

void ItemRowDelegate::paintEnd(QPainter* painter, const QStyleOptionViewItem& option, const QRect& row,
                               int index) const {
    const QRect end = endRect(row, index);
    // The end is focused only if the view has the focus and both the row and the part match;
    // otherwise the body of the same row would light up its button too.
    const bool focused =
        (option.state & QStyle::State_HasFocus) && m_focusedRow == index && m_focusedPart == ItemRowPart::End;
    if (m_model.selecting()) {
        SelectionCheckBox::paintBox(*painter, end, m_model.isFlagged(index), true, focused);
        return;
    }
    // The menu button as the bars' buttons are drawn.
    QStyleOptionToolButton button;
    // Takes the palette from the view, but also the view's own rectangle and state. Both are
    // replaced next, or every button would show the focus or hover of the whole list.
    button.initFrom(option.widget);
    button.rect = end;
    button.state = QStyle::State_Enabled | QStyle::State_AutoRaise;
    if (m_hoveredEnd == index)
        button.state |= QStyle::State_MouseOver;
    if (focused)
        button.state |= QStyle::State_HasFocus;
    button.subControls = QStyle::SC_ToolButton;
    button.icon = m_menuIcon;
    button.iconSize = QSize(itemMenuIconSize, itemMenuIconSize);
    button.toolButtonStyle = Qt::ToolButtonIconOnly;
    FlatButtonStyle::iconButtons()->drawComplexControl(QStyle::CC_ToolButton, &button, painter,
                                                       option.widget);
}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const int row = index.row();
    const QRect body = bodyRect(option.rect, row);
    // One painter serves row after row, so the fonts, pens and hints set here must not carry over
    // to the next.
    painter->save();
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (m_model.openRow() == row)
        Theme::paintOpenRow(*painter, QRect(option.rect.left(), option.rect.top(), option.rect.width(),
                                            option.rect.height() - itemRowDivider));
    // The ring first, the texts over it, as the body's labels were drawn over their row.
    if ((option.state & QStyle::State_HasFocus) && m_focusedRow == row && m_focusedPart == ItemRowPart::Body)
        Theme::drawFocusRing(*painter, body);
    paintBody(painter, option.rect, row);
    paintEnd(painter, option, option.rect, row);
    // Painted last, on the one pixel line that the other rectangles leave free: y 52 in a row 53
    // high that starts at 0.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom() + 1 - itemRowDivider,
                            option.rect.width(), itemRowDivider),
                      Theme::divider);
    painter->restore();
}
