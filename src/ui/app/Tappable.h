#pragma once

#include <QWidget>

// An area that reacts to a tap (a click released inside it) and, when focused, to Space or
// Enter, as the parts of the list rows and headers do.
class Tappable : public QWidget {
    Q_OBJECT
public:
    explicit Tappable(QWidget* parent = nullptr);

Q_SIGNALS:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_pressed = false;
};
