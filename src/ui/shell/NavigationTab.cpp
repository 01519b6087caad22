/*
 * Keeps a tab's selection, focus policy and accessible state in step, and turns arrow, Home and
 * End presses into moveRequested. A key press only asks for a move: m_selected changes in
 * setSelected() alone.
 */
#include "NavigationTab.h"

#include <QAccessible>
#include <QKeyEvent>

NavigationTab::NavigationTab(int index, QWidget* parent) : QToolButton(parent), m_index(index) {
    setFocusPolicy(Qt::NoFocus);
}

void NavigationTab::setSelected(bool selected) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    // The tab list has one stop: the selected tab.
    setFocusPolicy(selected ? Qt::TabFocus : Qt::NoFocus);
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void NavigationTab::keyPressEvent(QKeyEvent* event) {
    // Along the bar, or down the rail.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        // Ctrl, Shift, Alt or Meta leaves the key to QToolButton. The keypad flag is masked out,
        // so keypad arrows move between tabs too.
        QToolButton::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        Q_EMIT moveRequested(Move::Previous);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        Q_EMIT moveRequested(Move::Next);
        return;
    case Qt::Key_Home:
        Q_EMIT moveRequested(Move::First);
        return;
    case Qt::Key_End:
        Q_EMIT moveRequested(Move::Last);
        return;
    default:
        QToolButton::keyPressEvent(event);
    }
}
