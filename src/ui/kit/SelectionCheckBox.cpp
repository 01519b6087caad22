/*
 * Draws the selection check box, both as a widget and as a picture inside rows that lists paint
 * themselves. paintEvent() passes the widget's state to the static paintBox(), so both look the
 * same, and boxIn() gives both the same position.
 */
#include "SelectionCheckBox.h"

#include "Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int focusRingGap = 5;

} // namespace

SelectionCheckBox::SelectionCheckBox(QWidget* parent) : QCheckBox(parent) {
    // Only the width is fixed; a layout may change the height, and the box stays centred in it.
    setFixedWidth(areaWidth);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// In a 40 by 36 area at the origin the box starts at x = 10, y = 8.
QRect SelectionCheckBox::boxIn(const QRect& area) {
    return {area.left() + (area.width() - boxSize) / 2, area.top() + (area.height() - boxSize) / 2, boxSize,
            boxSize};
}

QColor SelectionCheckBox::edgeColor(bool checked, bool enabled) {
    // Disabled is tested first, so a checked but disabled box has the dim border.
    return !enabled ? Theme::textDim : checked ? Theme::lightBlue : Theme::lightGrey;
}

void SelectionCheckBox::paintBox(QPainter& painter, const QRect& area, bool checked, bool enabled,
                                 bool focused) {
    // The painter may belong to a list that goes on drawing, so its state is restored at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect drawn = boxIn(area);
    // The 2-pixel pen is centred on the outline; moving it in by 1 keeps the border within the 20
    // pixels.
    const QRectF box = QRectF(drawn).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(edgeColor(checked, enabled), 2));
    painter.setBrush(checked ? QBrush(Theme::lightBlue) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, 3, 3);
    if (checked) {
        // The tick's points are fractions of the box, so it scales with boxSize.
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
        painter.setPen(QPen(Theme::background, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    if (focused) {
        // A narrow area (the mark column of the entry lists) keeps the ring inside it.
        const int gapX = std::min(focusRingGap, drawn.left() - area.left());
        const int gapY = std::min(focusRingGap, drawn.top() - area.top());
        Theme::drawFocusRing(painter, drawn.adjusted(-gapX, -gapY, gapX, gapY));
    }
    painter.restore();
}

void SelectionCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBox(painter, rect(), isChecked(), isEnabled(), hasFocus());
}
