/*
 * Turns a left click or a key press into the one signal tapped(), and paints the area in layers:
 * the rounded background, then what the style draws, then the focus ring. m_pressed links a
 * release to the press that began here.
 */
#include "Tappable.h"

#include "Theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

Tappable::Tappable(QWidget* parent) : QWidget(parent) {
    // Reached with Tab only: a click does not take the focus from where it is.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground);
}

void Tappable::setRoundedBackground(const QColor& color, qreal radius) {
    m_background = color;
    m_radius = radius;
    update();
}

void Tappable::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Tappable::mouseReleaseEvent(QMouseEvent* event) {
    const bool tap =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the signal, so that a slot running its own event loop finds no press left
    // over.
    m_pressed = false;
    event->accept();
    if (tap)
        Q_EMIT tapped();
}

void Tappable::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Tappable::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    if (m_background.isValid())
        Theme::fillRoundedRect(painter, rect(), m_radius, m_background);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (hasFocus())
        Theme::drawFocusRing(painter, rect());
}
