/*
 * Draws one horizontal bar comparing an amount with its norm, and works out where its three texts
 * fit. The values are fixed at construction; the fill and the texts are derived from them on each
 * call, and hasNorm decides for all of these whether there is anything to compare with. Painting
 * asks textPlaces for the geometry at the current width, so a resize needs no stored layout.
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
    // Built from valueText and percentText, which read the members, so those must be initialised
    // first. With a norm the name reads like "label: 45/60 г., 75%"; without one the comma and
    // percentage drop out.
    setAccessibleName(m_label + QStringLiteral(": ") + valueText() +
                      (percentText().isEmpty() ? QString() : QStringLiteral(", ") + percentText()));
}

// A zero, negative, infinite or NaN norm counts as none, which also keeps the divisions below from
// dividing by zero.
bool NormBar::hasNorm() const {
    return std::isfinite(m_norm) && m_norm > 0;
}

double NormBar::fill() const {
    if (!hasNorm())
        return 0;
    // A fact of 90 against 60 gives 1.5 and fills the bar to 1; a negative fact gives 0. A ratio
    // that is not finite is caught first, since clamp would let NaN through.
    const double ratio = m_fact / m_norm;
    if (!std::isfinite(ratio))
        return 0;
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
    // Not clamped, unlike the fill: 90 against 60 reads "150%" on a full bar.
    return Numbers::fixed(m_fact / m_norm * 100, 0) + u'%';
}

namespace {

constexpr int barPadding = 4;
constexpr int barTextGap = 6;
constexpr int barLabelSize = 14;
constexpr int barFigureSize = 12;
constexpr int barSmallestFigureSize = 8;

int textWidth(const QString& text, int pixelSize) {
    return static_cast<int>(std::ceil(QFontMetricsF(Theme::font(pixelSize)).horizontalAdvance(text)));
}

} // namespace

NormBar::TextPlaces NormBar::textPlaces() const {
    TextPlaces places;
    const int h = height();
    const QString label = QStringLiteral(" ") + m_label;
    places.label = QRect(barPadding, 0, textWidth(label, barLabelSize), h);
    // The figures at the right, in a smaller type while they would reach the label.
    const QString value = valueText();
    // QRect::right() is the last pixel inside, hence the + 1. A label 50 wide covers 4 to 53, so a
    // bar of 180 leaves 180 - 4 - 54 - 6 = 116 for the figures.
    const int room = width() - barPadding - (places.label.right() + 1) - barTextGap;
    int valueWidth = textWidth(value, barFigureSize);
    while (valueWidth > room && places.valuePixelSize > barSmallestFigureSize)
        valueWidth = textWidth(value, --places.valuePixelSize);
    valueWidth = std::min(valueWidth, std::max(room, 0));
    places.value = QRect(width() - barPadding - valueWidth, 0, valueWidth, h);
    // The percentage in the middle of the bar, or else of the room between the two.
    const QString percent = percentText();
    if (!percent.isEmpty()) {
        const int percentWidth = textWidth(percent, barFigureSize);
        const int from = places.label.right() + 1 + barTextGap;
        const int to = places.value.left() - barTextGap;
        // Continuing with a bar of 180 and a label of 50, a percentage of 30 would stand at 75 to
        // 105. Figures 40 wide end the free room at 130, so it stays centred; figures 80 wide end
        // it at 90, so it moves to 60, where the room of 30 just holds it.
        int left = (width() - percentWidth) / 2;
        places.percentCentred = left >= from && left + percentWidth <= to;
        if (!places.percentCentred)
            left = from + (to - from - percentWidth) / 2;
        if (to - from >= percentWidth)
            places.percent = QRect(left, 0, percentWidth, h);
    }
    return places;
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
        painter.setClipPath(back);
        // Clipped to the rounded outline, otherwise the fill's square corners would stick out at
        // the ends.
        painter.fillRect(QRectF(area.left(), area.top(), area.width() * fill(), area.height()), m_bar);
        painter.restore();
    }
    const TextPlaces places = textPlaces();
    painter.setPen(Qt::black);
    painter.setFont(Theme::font(barLabelSize));
    painter.drawText(places.label, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(" ") + m_label);
    painter.setFont(Theme::font(places.valuePixelSize));
    // Elided only where even the smallest type leaves them too wide.
    QString value = valueText();
    if (textWidth(value, places.valuePixelSize) > places.value.width())
        value = painter.fontMetrics().elidedText(value, Qt::ElideLeft, places.value.width());
    painter.drawText(places.value, Qt::AlignRight | Qt::AlignVCenter, value);
    if (!places.percent.isEmpty()) {
        painter.setFont(Theme::font(barFigureSize));
        painter.drawText(places.percentCentred ? rect() : places.percent, Qt::AlignCenter, percentText());
    }
}
