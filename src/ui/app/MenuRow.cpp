/*
 * Makes an arbitrary row of widgets behave as a menu item. Enter and leave events keep a hover
 * flag that paintEvent reads, and a left release inside the row closes the menus and triggers the
 * action.
 */
#include "MenuRow.h"

#include "Theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

MenuRow::MenuRow(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(14, 8, 18, 8);
    m_layout->setSpacing(0);
    setMinimumHeight(40);
}

void MenuRow::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QWidget::enterEvent(event);
}

void MenuRow::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void MenuRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !isEnabled())
        return;
    // Copied to a local so that nothing is read from this row after the menu has closed.
    QAction* action = m_action;
    // Close the whole menu first, as choosing a plain item does, then act.
    QMenu* top = nullptr;
    // The walk does not stop at the first menu: the last match is the outermost one, so a row in a
    // submenu closes the whole chain.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(w))
            top = menu;
    }
    if (top)
        top->close();
    if (action)
        action->trigger();
}

void MenuRow::paintEvent(QPaintEvent*) {
    if (!m_hover || !isEnabled())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Theme::highlight);
}
