/*
 * Sizes the scroll area from the widget inside it: the height hint is measured at the viewport's
 * present width, and each change of width makes the layout ask for that hint again.
 */
#include "ContentScrollArea.h"

#include "Theme.h"

#include <QResizeEvent>
#include <QScrollBar>

ContentScrollArea::ContentScrollArea(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    // Its fields take the focus and it scrolls to them: no stop of its own.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    Theme::styleScrollBar(verticalScrollBar());
}

QSize ContentScrollArea::sizeHint() const {
    const QWidget* content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    // A viewport with no width gives text nothing to wrap against, so the content's preferred
    // width is used instead.
    const int width = viewport()->width() > 0 ? viewport()->width() : content->sizeHint().width();
    const int height =
        content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return {content->sizeHint().width(), height + 2 * frameWidth()};
}

// The low minimum lets a layout squeeze the area below its hint, which is when scrolling begins.
QSize ContentScrollArea::minimumSizeHint() const {
    return {0, 60};
}

void ContentScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Wrapped texts change height with the width.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}
