/*
 * Draws one fact against its norm. hasNorm decides the whole appearance: fill, valueText and
 * percentText each ask it, and painting and the accessible name are put together from their
 * results. The numbers are fixed at construction.
 */
#include "NormBar.h"

#include "core/app/Numbers.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

NormBar::NormBar(const QString& label, const QColor& bar, const QColor& background, double fact, double norm,
                 QWidget* parent)
    : QWidget(parent), m_label(label), m_bar(bar), m_background(background), m_fact(fact), m_norm(norm) {
    setObjectName(QStringLiteral("normBar"));
    setFixedHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A fact of 45 with a norm of 60 reads as label, "45/60 г.", "75%"; without a norm the comma
    // and percentage are left out.
    setAccessibleName(m_label + QStringLiteral(": ") + valueText() +
                      (percentText().isEmpty() ? QString() : QStringLiteral(", ") + percentText()));
}

bool NormBar::hasNorm() const {
    // A zero, negative, infinite or NaN norm counts as none, which keeps the divisions below from
    // using it.
    return std::isfinite(m_norm) && m_norm > 0;
}

double NormBar::fill() const {
    if (!hasNorm())
        return 0;
    const double ratio = m_fact / m_norm;
    // A NaN would pass through clamp unchanged, so it is stopped here.
    if (!std::isfinite(ratio))
        return 0;
    // A fact of 90 against 60 gives 1.5 and fills the bar to 1, while percentText is not clamped
    // and says 150%.
    return std::clamp(ratio, 0.0, 1.0);
}

QString NormBar::valueText() const {
    if (!hasNorm())
        return Numbers::fixed(m_fact, 0) + QStringLiteral(" г.");
    return Numbers::fixed(m_fact, 0) + u'/' + Numbers::fixed(m_norm, 0) + QStringLiteral(" г.");
}

QString NormBar::percentText() const {
    if (!hasNorm())
        return QString();
    return Numbers::fixed(m_fact / m_norm * 100, 0) + u'%';
}

void NormBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QPainterPath back;
    back.addRoundedRect(area, 3, 3);
    painter.fillPath(back, m_background);
    if (fill() > 0) {
        painter.save();
        // The clip keeps the square fill inside the rounded corners; restore lifts it before the
        // text is drawn on top.
        painter.setClipPath(back);
        painter.fillRect(QRectF(area.left(), area.top(), area.width() * fill(), area.height()), m_bar);
        painter.restore();
    }
    painter.setPen(Qt::black);
    painter.setFont(Theme::font(14));
    painter.drawText(area.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral(" ") + m_label);
    painter.setFont(Theme::font(12));
    painter.drawText(area.adjusted(0, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, valueText());
    painter.drawText(area, Qt::AlignCenter, percentText());
}
