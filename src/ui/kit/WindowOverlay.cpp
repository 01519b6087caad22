/*
 * Covers a window with a child widget that can also move into a pane and back, keeping its size,
 * stacking order and keyboard focus right through each move. The parent and m_docked change
 * together: over the window, resizes are followed and Tab stays inside, while docked both are left
 * to ordinary widget behaviour. OverlayFocus is told whenever the overlay starts or stops holding
 * the keyboard. Once m_closed is set, dock(), undock() and close() do nothing.
 */
#include "WindowOverlay.h"

#include "OverlayFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>

WindowOverlay::WindowOverlay(QWidget* context) : QWidget(context->window()) {
    setFocusPolicy(Qt::StrongFocus);
    hide();
    parentWidget()->installEventFilter(this);
}

void WindowOverlay::open() {
    fitToWindow();
    show();
    raise();
    OverlayFocus::hold(this);
    setFocus(Qt::PopupFocusReason);
}

namespace {

// The control inside `overlay` that has the focus, or null.
QWidget* focusInside(QWidget* overlay) {
    QWidget* focus = QApplication::focusWidget();
    return focus && (focus == overlay || overlay->isAncestorOf(focus)) ? focus : nullptr;
}

} // namespace

void WindowOverlay::dock(QWidget* pane) {
    if (m_closed || (m_docked && parentWidget() == pane))
        return;
    // Noted before setParent(), which hides the widget and takes the focus from what is inside;
    // show() and setFocus() below bring both back.
    QWidget* focus = focusInside(this);
    // Beside the others the window shows, no longer over them: the keyboard is free.
    OverlayFocus::forget(this);
    m_docked = true;
    // One part of the window among others: its controls are the stops, not the page itself.
    setFocusPolicy(Qt::NoFocus);
    setParent(pane);
    if (pane->layout())
        pane->layout()->addWidget(this);
    show();
    dockingChanged();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void WindowOverlay::undock() {
    if (m_closed || !m_docked)
        return;
    QWidget* window = this->window();
    QWidget* focus = focusInside(this);
    m_docked = false;
    setFocusPolicy(Qt::StrongFocus);
    setParent(window);
    fitToWindow();
    show();
    // Under the overlays already open over the window: they were opened after it.
    const QList<WindowOverlay*> above = openOf<WindowOverlay>(window);
    // children() lists siblings bottom first and setParent() adds this one last: with A and B open
    // the list is A, B, this, so A is picked and the order becomes this, A, B.
    WindowOverlay* lowest = nullptr;
    for (WindowOverlay* overlay : above) {
        if (overlay != this) {
            lowest = overlay;
            break;
        }
    }
    if (lowest)
        stackUnder(lowest);
    else
        raise();
    OverlayFocus::holdUnder(this, lowest);
    dockingChanged();
    // An overlay lying above keeps the focus unless a control in here already had it.
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    else if (!lowest)
        setFocus(Qt::OtherFocusReason);
}

void WindowOverlay::close() {
    if (m_closed)
        return;
    // Set before anything that can run other code, so a close() from a slot of closed() returns at
    // once. The focus is read before release() and hide() can move it.
    m_closed = true;
    m_hadFocusAtClose = focusInside(this) != nullptr;
    OverlayFocus::release(this);
    hide();
    Q_EMIT closed();
    deleteLater();
}

void WindowOverlay::fitToWindow() {
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (!m_docked && watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}

bool WindowOverlay::focusNextPrevChild(bool next) {
    if (m_docked)
        return QWidget::focusNextPrevChild(next);
    return OverlayFocus::moveWithin(this, next);
}

void WindowOverlay::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter end here even after closing, so they don't travel on to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        if (!m_closed)
            escapePressed();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (!m_closed)
            enterPressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowOverlay::enterPressed() {
    auto* focused = qobject_cast<QAbstractButton*>(window()->focusWidget());
    // A checkable button, such as a check box, is passed over: Enter then goes to the default
    // button.
    if (focused && isAncestorOf(focused) && focused->isEnabled() && !focused->isCheckable()) {
        focused->click();
        return;
    }
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isDefault() && button->isEnabled() && button->isVisible()) {
            button->click();
            return;
        }
    }
}

void WindowOverlay::mousePressEvent(QMouseEvent* event) {
    // Nothing beneath may be reached through the overlay.
    event->accept();
}
