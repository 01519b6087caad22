/*
 * A child widget that covers its whole window: it watches the window's events to follow resizes,
 * open() puts it on top with the focus, and close() ends it for good, since it also deletes the
 * overlay.
 */
#include "WindowOverlay.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

WindowOverlay::WindowOverlay(QWidget* context) : QWidget(context->window()) {
    setFocusPolicy(Qt::StrongFocus);
    hide();
    parentWidget()->installEventFilter(this);
}

void WindowOverlay::open() {
    fitToWindow();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void WindowOverlay::close() {
    if (m_closed)
        return;
    // Set before the signal goes out, so a slot of closed() that calls close() again returns at
    // once.
    m_closed = true;
    hide();
    Q_EMIT closed();
    // Deletion waits for the event loop, because close() may be running inside one of the
    // overlay's own event handlers.
    deleteLater();
}

void WindowOverlay::fitToWindow() {
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool WindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}

void WindowOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escapePressed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowOverlay::mousePressEvent(QMouseEvent* event) {
    // Nothing beneath may be reached through the overlay.
    event->accept();
}
