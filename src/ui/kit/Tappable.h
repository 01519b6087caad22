#pragma once

#include <QAccessible>
#include <QWidget>

// An area that reacts to a tap (a click released inside it) and, when focused, to Space or
// Enter, as the parts of the list rows and headers do. Screen readers announce it as a button
// (or as a link) whose press action taps it.
class Tappable : public QWidget {
    Q_OBJECT
public:
    explicit Tappable(QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const { return m_role; }
    void setAccessibleRole(QAccessible::Role role) { m_role = role; }
    // What a tap does, also for the keyboard and assistive tools.
    void tap() { Q_EMIT tapped(); }
    // A background of one colour with rounded corners, painted under the children.
    void setRoundedBackground(const QColor& color, qreal radius);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
    QColor m_background;
    qreal m_radius = 0;
    QAccessible::Role m_role = QAccessible::Button;
};
