/*
 * Paints a rounded fill behind a label's text, then lets QLabel draw the text over it.
 */
#include "RoundBadge.h"

#include "Theme.h"

#include <QPainter>

RoundBadge::RoundBadge(const QString& text, const QColor& fill, QWidget* parent)
    : QLabel(text, parent), m_fill(fill) {
    setAlignment(Qt::AlignCenter);
    Theme::setTextColor(this, Theme::brightText);
}

// The inner block ends the first painter before QLabel opens its own on the same widget.
void RoundBadge::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        // Half the shorter side: 40 by 20 gives radius 10, a pill; a square gives a circle.
        const qreal radius = std::min(width(), height()) / 2.0;
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    }
    QLabel::paintEvent(event);
}
