#pragma once

#include "ui/kit/RowListView.h"

class EntryRowDelegate;
class EntryRowsModel;

// The rows of a long group: an item view that does not scroll itself but is as tall as its rows,
// inside the list's scroll area, so that only the rows in sight are drawn and no widget is made
// per row. A tap (or Return, Enter, Space) on a row taps its entry; a tap on its kcal and mark
// deletes it, as Delete does; a right click, the menu key or Shift+F10 open the row's menu.
class EntryRowsView final : public RowListView {
    Q_OBJECT
public:
    EntryRowsView(EntryRowsModel* model, bool fullView, bool dayFullView, QWidget* parent = nullptr);

    EntryRowDelegate* rowDelegate() const { return m_delegate; }

    void pressRow(int row) override { Q_EMIT entryTapped(row); }
    bool openRowMenu(int row, std::optional<QPoint> at) override;
    // Not in selection mode, where a row is only marked.
    bool hasRowMenus() const override;

Q_SIGNALS:
    void entryTapped(int row);
    // A tap on the end of the row: its delete mark, or selecting, its check box.
    void deleteTapped(int row);
    // Delete on the current row.
    void deleteRequested(int row);
    // The row's menu, at `at` (global) or by the row.
    void menuRequested(int row, std::optional<QPoint> at);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QSize viewportSizeHint() const override;

private:
    EntryRowDelegate* m_delegate;
    QPersistentModelIndex m_pressed;
    bool m_pressedEnd = false;
};
