#pragma once

#include <QAccessible>
#include <QHash>
#include <QListView>

#include <optional>

// A list of rows drawn by a delegate (foods, products, the entries of a long meal), as the
// keyboard, the pointer and a screen reader reach it on every list of the program: Return, Enter
// and Space press the current row, the menu key and Shift+F10 open its menu, a right click the
// menu of the row under the pointer. A screen reader finds a list item per row, named by the
// model's accessible text, focused only while the list has the focus, and a list that is not
// shown, or lies behind a page over the window, with rows neither shown nor pressed.
class RowListView : public QListView {
    Q_OBJECT
public:
    explicit RowListView(QWidget* parent = nullptr);
    ~RowListView() override;

    // Under this role a row of the model says whether it is the item open beside the list: a
    // screen reader is told it is selected.
    static constexpr int openRole = Qt::UserRole + 1;

    // What pressing a row does (a tap, the keyboard's, a screen reader's); by default nothing.
    virtual void pressRow(int row);
    // Opens the row's menu at `at` (global; none: by the row itself); false when rows have none.
    virtual bool openRowMenu(int row, std::optional<QPoint> at);
    virtual bool hasRowMenus() const { return false; }

    // Whether a screen reader may press the rows: the list is shown and nothing covers it.
    bool reachable() const;
    // The current row while the list has the focus, else -1.
    int focusedRow() const;
    // What a screen reader is given for a row, kept until the rows change.
    QAccessibleInterface* accessibleRow(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void setModel(QAbstractItemModel* model) override;

private:
    void forgetAccessibleRows();

    mutable QHash<int, QAccessible::Id> m_accessibleRows;
};
