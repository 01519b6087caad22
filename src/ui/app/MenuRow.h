#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;

// The content of one popup-menu item: any row of icons and texts. It shows hover like a plain
// item, and a click triggers its action and closes the menu. Disabled with its action.
class MenuRow final : public QWidget {
    Q_OBJECT
public:
    explicit MenuRow(QWidget* parent = nullptr);

    QHBoxLayout* rowLayout() const { return m_layout; }
    void setAction(QAction* action) { m_action = action; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    QAction* m_action = nullptr;
    bool m_hover = false;
};
