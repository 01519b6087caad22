/*
 * Covers a window with a child widget that takes its mouse, focus and keys until closed. open()
 * sizes, shows and raises it before taking the focus; an event filter on the window then keeps the
 * size in step. close() is final: an overlay is not opened again, since its deletion is already
 * scheduled.
 */
#include "WindowOverlay.h"

#include "OverlayFocus.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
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

void WindowOverlay::close() {
    if (m_closed)
        return;
    // Set before the signal, so a slot of closed() that calls close() again returns at once.
    // Deletion is deferred, so slots may still read the overlay.
    m_closed = true;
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
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    // The resize is only observed, not consumed: the window still handles it.
    return QWidget::eventFilter(watched, event);
}

bool WindowOverlay::focusNextPrevChild(bool next) {
    return OverlayFocus::moveWithin(this, next);
}

void WindowOverlay::keyPressEvent(QKeyEvent* event) {
    // Escape and Enter are swallowed even after closing, so a late key does not travel on to the
    // window beneath.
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
    // A checkable button is passed over: Enter goes to the default button instead of toggling it.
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
