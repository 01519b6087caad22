#pragma once

#include <QListView>

class EntryRowDelegate;
class EntryRowsModel;

// The rows of a long group: an item view that does not scroll itself but is as tall as its rows,
// inside the list's scroll area, so that only the rows in sight are drawn and no widget is made
// per row. A tap (or Return, Enter, Space) on a row taps its entry; a tap on its kcal and mark
// deletes it, as Delete does.
class EntryRowsView final : public QListView {
    Q_OBJECT
public:
    EntryRowsView(EntryRowsModel* model, bool fullView, bool dayFullView, QWidget* parent = nullptr);

    EntryRowDelegate* rowDelegate() const { return m_delegate; }

Q_SIGNALS:
    void entryTapped(int row);
    void deleteTapped(int row);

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
