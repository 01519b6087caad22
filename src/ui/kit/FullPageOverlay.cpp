/*
 * Fills the page with an opaque background and tells whether a widget lies under the topmost open
 * page.
 */
#include "FullPageOverlay.h"

#include "Theme.h"

FullPageOverlay::FullPageOverlay(QWidget* context) : WindowOverlay(context) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
}

bool FullPageOverlay::covers(const QWidget* widget) {
    if (!widget)
        return false;
    QWidget* window = widget->window();
    const QList<FullPageOverlay*> pages = openPages(window);
    if (pages.isEmpty())
        return false;
    // The window's child that holds the widget, and where it stands against the top page.
    const QWidget* holder = widget;
    while (holder->parentWidget() && holder->parentWidget() != window)
        holder = holder->parentWidget();
    if (holder == window)
        return false;
    // Qt keeps child widgets in stacking order, lowest first. With the top page at 3, a holder at
    // 1 is covered; the page itself, 3 against 3, is not.
    const QObjectList& stack = window->children();
    return stack.indexOf(holder) < stack.indexOf(pages.last());
}
