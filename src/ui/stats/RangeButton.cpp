/*
 * Keeps QRadioButton for checking, grouping and keyboard control, and replaces its size and
 * painting with a text pill.
 */
#include "RangeButton.h"

#include "ui/kit/Theme.h"

#include <QPainter>

namespace {

constexpr int pillHeight = 34;
constexpr int pillPadding = 12;

} // namespace

RangeButton::RangeButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setFont(Theme::font(14));
    setFocusPolicy(Qt::StrongFocus);
}

QSize RangeButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 2 * pillPadding, pillHeight};
}

void RangeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn one pixel inside the widget, because a pen is centred on its outline: the 2-pixel
    // focus edge would otherwise lose its outer half.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = pill.height() / 2;
    const bool chosen = isChecked();
    // Focus outranks choice: a pill that is both keeps the light blue fill but takes the amber
    // edge.
    const QColor edge = hasFocus() ? Theme::amber : chosen ? Theme::lightBlue : Theme::divider;
    painter.setPen(QPen(edge, hasFocus() ? 2 : 1));
    painter.setBrush(chosen ? QBrush(Theme::lightBlue) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(pill, radius, radius);
    painter.setPen(chosen ? QColor(Qt::black) : Theme::text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}
