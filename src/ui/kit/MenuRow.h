#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;
class QMenu;

// The content of one popup-menu item: any row of icons and texts. It is lit like a plain item
// when the pointer is over it or the arrow keys chose it, and a click triggers its action and
// closes the menu. Disabled with its action.
class MenuRow final : public QWidget {
    Q_OBJECT
public:
    explicit MenuRow(QWidget* parent = nullptr);

    QHBoxLayout* rowLayout() const { return m_layout; }
    void setAction(QAction* action);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMenu* menu() const;

    QHBoxLayout* m_layout = nullptr;
    QAction* m_action = nullptr;
    bool m_hover = false;
};
