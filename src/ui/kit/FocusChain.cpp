/*
 * Walks the widget tree depth first, a parent before its children, to list the tab stops; step()
 * then moves through such a list by index, so a list must be taken anew once widgets change.
 */
#include "FocusChain.h"

#include "WindowOverlay.h"

#include <QWidget>

namespace FocusChain {

namespace {

void collect(QWidget* widget, QWidget* root, QList<QWidget*>& found) {
    if (widget != root) {
        // Returning here drops the whole subtree. The root is exempt, as it may itself be a window
        // or an overlay.
        if (widget->isWindow() || !widget->isVisible())
            return;
        // An overlay over the window is a place of its own; docked in a pane it is part of it.
        if (auto* overlay = qobject_cast<WindowOverlay*>(widget); overlay && !overlay->isDocked())
            return;
    }
    if (takesTab(widget))
        found.append(widget);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            collect(static_cast<QWidget*>(child), root, found);
    }
}

} // namespace

bool takesTab(const QWidget* widget) {
    return widget && widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
           !widget->focusProxy();
}

QList<QWidget*> stops(QWidget* root) {
    QList<QWidget*> found;
    if (root && root->isVisible())
        collect(root, root, found);
    return found;
}

QWidget* step(const QList<QWidget*>& stops, const QWidget* from, bool next) {
    if (stops.isEmpty())
        return nullptr;
    const qsizetype at = stops.indexOf(from);
    if (at < 0)
        return next ? stops.first() : stops.last();
    const qsizetype count = stops.size();
    // Adding count - 1 steps back without a negative index: with 4 stops, back from 0 is (0 + 3) %
    // 4 = 3.
    return stops.at((at + (next ? 1 : count - 1)) % count);
}

} // namespace FocusChain
