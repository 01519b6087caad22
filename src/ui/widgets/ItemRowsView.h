#pragma once

#include "ItemRow.h"

#include <QAccessible>
#include <QHash>
#include <QListView>
#include <QPointer>

#include <optional>

class ItemRowDelegate;
class ItemRowsModel;
class QMenu;

// The rows of an item list, drawn by a delegate: no widget is made per row, so a list of tens of
// thousands opens, changes and paints as fast as one of ten. Each row has two parts, its body and
// its end (the menu button, or the check box in selection mode), which a tap, the keyboard and a
// screen reader reach as they reached the widgets that drew them: Tab and Shift+Tab go from part
// to part and out of the list at its ends, the arrows move between rows (and Left and Right
// between the parts), Space, Enter and Return press the focused part, the menu key and Shift+F10
// open the row's menu, as a right click on the row does, Delete asks to delete it. A screen reader finds each
// row as a list item with its name and a press action, and in it the menu button or the check box.
class ItemRowsView final : public QListView {
    Q_OBJECT
public:
    ItemRowsView(ItemRowsModel* model, QWidget* parent = nullptr);
    ~ItemRowsView() override;

    ItemRowsModel* rowsModel() const { return m_model; }
    ItemRowDelegate* rowDelegate() const { return m_delegate; }

    // Where a row and its parts are drawn, in the viewport's coordinates.
    QRect rowRect(int row) const;
    QRect partRect(int row, ItemRowPart part) const;
    QRect boxRect(int row) const;
    QRect valueRect(int row) const;

    // Lays the rows out again now, if the list is shown (at another width the layout waits):
    // the list knows its height before it is painted.
    void layOutRows();

    // After new rows: the list scrolled to `offset` (once laid out) and `row`'s part current again
    // (-1: none), with the focus when `focused`, the list not moved to it.
    void keepPlace(int offset, int row, ItemRowPart part, bool focused);

    // The part with the keyboard focus while the list has it: the current row's.
    int focusedRow() const;
    ItemRowPart focusedPart() const { return m_part; }
    // Makes `part` of `row` current, brings it into sight and gives the list the focus.
    void focusPart(int row, ItemRowPart part);
    // What a tap on the part does (also the keyboard's and a screen reader's press).
    void press(int row, ItemRowPart part);

    // The menu of `row` while it is open: its menu button says so.
    void setOpenMenu(int row, QMenu* menu);
    bool hasOpenMenu(int row) const;
    // Whether a screen reader may press the parts: the list is shown and nothing covers it.
    bool reachable() const;

    // What a screen reader is given for a part, kept until the rows change.
    QAccessibleInterface* accessiblePart(int row, ItemRowPart part) const;

Q_SIGNALS:
    void bodyPressed(int row);
    void endPressed(int row);
    // Not in selection mode: the row's menu at `at` (global) or by the row, and its delete.
    void menuRequested(int row, std::optional<QPoint> at);
    void deleteRequested(int row);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // The part of a row under `point` of the viewport, if any.
    bool partAt(const QPoint& point, int& row, ItemRowPart& part) const;
    void setPart(ItemRowPart part);
    void setHoveredEnd(int row);
    void tellFocus();
    void forgetAccessibleParts();

    ItemRowsModel* m_model;
    ItemRowDelegate* m_delegate;
    ItemRowPart m_part = ItemRowPart::Body;
    QPersistentModelIndex m_pressed;
    ItemRowPart m_pressedPart = ItemRowPart::Body;
    int m_hoveredEnd = -1;
    int m_menuRow = -1;
    // The scroll position to take once the rows are laid out, and whether the current row is
    // brought into sight.
    int m_pendingOffset = -1;
    bool m_followCurrent = true;
    QPointer<QMenu> m_menu;
    mutable QHash<qint64, QAccessible::Id> m_accessibleParts;
};
