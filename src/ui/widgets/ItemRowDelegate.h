#pragma once

#include "ItemRow.h"
#include "ui/kit/NameLines.h"

#include <QFont>
#include <QIcon>
#include <QStyledItemDelegate>

#include <vector>

class ItemRowsModel;

// Draws a row of an item list as its widgets used to look: the body (the name, wrapped, and at
// the right end a value over a small grey note, or under the name its figures and at the right
// the value alone), then the item's menu button or, in selection mode, its check box, and a thin
// divider. The view tells which part has the keyboard focus and which menu button the pointer is
// over.
class ItemRowDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Look {
        // The rations: name, and value over note in a narrow column.
        ValueAndNote,
        // The recipes: name with its figures under it, value in the column of a header's «Ккал».
        NameAndFigures,
    };

    // Room at the right end of a row for its menu button or check box, the row's padding
    // included: what a column header above the rows leaves free to line up with them.
    static constexpr int rowEnd = 45;

    explicit ItemRowDelegate(const ItemRowsModel& model, QObject* parent = nullptr);

    // The widths of the value column and, in the NameAndFigures look, of each figure's column:
    // those of the header above the rows.
    struct Columns {
        int value = 80;
        int figure = 0;
    };

    void setLook(Look look, Columns columns);

    // The parts of a row drawn in `row`, its divider included.
    QRect bodyRect(const QRect& row, int index) const;
    QRect endRect(const QRect& row, int index) const;
    QRect partRect(const QRect& row, int index, ItemRowPart part) const;
    // The check box as drawn in selection mode.
    QRect boxRect(const QRect& row, int index) const;
    // The column of the value at the right end of the body.
    QRect valueRect(const QRect& row, int index) const;

    // The part drawn with the focus ring (none for a row of -1), and the row whose menu button is
    // lit under the pointer.
    void setFocusedPart(int row, ItemRowPart part);
    void setHoveredEnd(int row);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    int endWidth() const;
    int bodyWidth(int rowWidth) const;
    int valueWidth(int index) const;
    int nameWidth(int rowWidth, int index) const;
    // The row without its divider.
    int contentHeight(int index, int rowWidth) const;
    void forgetHeights();
    void paintBody(QPainter* painter, const QRect& row, int index) const;
    void paintEnd(QPainter* painter, const QStyleOptionViewItem& option, const QRect& row, int index) const;

    const ItemRowsModel& m_model;
    Look m_look = Look::ValueAndNote;
    Columns m_columns;
    QFont m_valueFont;
    QFont m_noteFont;
    NameLines m_names;
    NameLines m_values;
    int m_figureLine;
    QIcon m_menuIcon;
    int m_focusedRow = -1;
    ItemRowPart m_focusedPart = ItemRowPart::Body;
    int m_hoveredEnd = -1;
    // Row heights at one width (the viewport's, less the scroll bar's that will show): the view
    // asks for every row's at each layout.
    mutable int m_viewportWidth = -1;
    mutable int m_heightsWidth = -1;
    mutable std::vector<int> m_heights;
};
