#include "FullPageOverlay.h"

#include "Theme.h"

#include <QEvent>
#include <QKeyEvent>

FullPageOverlay::FullPageOverlay(QWidget* context) : QWidget(context->window()) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::background);
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    parentWidget()->installEventFilter(this);
}

void FullPageOverlay::open() {
    fitToWindow();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void FullPageOverlay::close() {
    if (m_closed)
        return;
    m_closed = true;
    hide();
    Q_EMIT closed();
    deleteLater();
}

QList<FullPageOverlay*> FullPageOverlay::openPages(QWidget* context) {
    QList<FullPageOverlay*> open;
    const QObjectList& children = context->window()->children();
    for (QObject* child : children) {
        auto* page = qobject_cast<FullPageOverlay*>(child);
        if (page && page->isVisible() && !page->m_closed)
            open.append(page);
    }
    return open;
}

void FullPageOverlay::fitToWindow() {
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool FullPageOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        fitToWindow();
    return QWidget::eventFilter(watched, event);
}

void FullPageOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullPageOverlay::mousePressEvent(QMouseEvent* event) {
    // Nothing beneath the page may be reached through it.
    event->accept();
}
