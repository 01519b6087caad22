/*
 * Opens a popup menu under the button on a click, filled by the builder function set beforehand.
 */
#include "MenuButton.h"

#include "Theme.h"

#include <QMenu>

MenuButton::MenuButton(QWidget* parent) : QToolButton(parent) {
    setAccessibleName(QStringLiteral("Меню"));
    setToolTip(QStringLiteral("Меню"));
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QMenu* MenuButton::openMenu() {
    if (!m_build)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(m_menuName);
    // Closing deletes the menu, and the QPointer m_menu then reads null by itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    m_build(menu);
    m_menu = menu;
    const QPoint below = mapToGlobal(QPoint(m_edge == Edge::Right ? width() : 0, height()));
    // sizeHint() counts the items, so the builder must have run: a 200-wide menu under a 40-wide
    // button starts 160 pixels left of it.
    menu->popup(m_edge == Edge::Right ? QPoint(below.x() - menu->sizeHint().width(), below.y()) : below);
    Q_EMIT menuOpened(menu);
    return menu;
}
