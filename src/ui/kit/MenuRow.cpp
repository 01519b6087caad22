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

QMenu* MenuRow::menu() const {
    // The action belongs to the menu; the row joins it only once the menu shows the action.
    if (auto* menu = m_action ? qobject_cast<QMenu*>(m_action->parent()) : nullptr)
        return menu;
    return qobject_cast<QMenu*>(parentWidget());
}

void MenuRow::setAction(QAction* action) {
    m_action = action;
    // The menu's current item moves with the arrow keys: light the row it lands on.
    if (QMenu* menu = this->menu())
        connect(menu, &QMenu::hovered, this, [this] { update(); });
}

void MenuRow::enterEvent(QEnterEvent* event) {
    m_hover = true;
    // The pointer chooses the item, as on a plain item, so that only one row is lit.
    if (QMenu* menu = this->menu(); menu && m_action && isEnabled())
        menu->setActiveAction(m_action);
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
    QAction* action = m_action;
    // Close the whole menu first, as choosing a plain item does, then act.
    QMenu* top = nullptr;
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
    const QMenu* menu = this->menu();
    const bool chosen = menu && m_action && menu->activeAction() == m_action;
    if (!(m_hover || chosen) || !isEnabled())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Theme::highlight);
}
