/*
 * Draws a check box by hand, centred in a wider area, with its own border, tick and focus ring.
 * boxRect() is the base for both the box and the ring, so they move together when the widget's
 * size changes.
 */
#include "SelectionCheckBox.h"

#include "Theme.h"

#include <QPainter>
#include <QPainterPath>

SelectionCheckBox::SelectionCheckBox(QWidget* parent) : QCheckBox(parent) {
    setFixedWidth(areaWidth);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QRect SelectionCheckBox::boxRect() const {
    // At 40 by 36 the box starts at (10, 8).
    return {(width() - boxSize) / 2, (height() - boxSize) / 2, boxSize, boxSize};
}

void SelectionCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel pen straddles its outline, so insetting by 1 keeps the border within the 20
    // pixels: 18 plus 1 on each side.
    const QRectF box = QRectF(boxRect()).adjusted(1, 1, -1, -1);
    const bool checked = isChecked();
    // Disabled wins over checked for the border only; a disabled checked box keeps its blue fill.
    const QColor edge = !isEnabled() ? Theme::textDim : checked ? Theme::lightBlue : Theme::lightGrey;
    painter.setPen(QPen(edge, 2));
    painter.setBrush(checked ? QBrush(Theme::lightBlue) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, 3, 3);
    if (checked) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter.setPen(QPen(Theme::background, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    // The ring's rectangle is 30 by 30, which still fits in the 40 by 36 area.
    if (hasFocus())
        Theme::drawFocusRing(painter, boxRect().adjusted(-5, -5, 5, 5));
}
