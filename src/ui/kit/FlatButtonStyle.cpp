/*
 * Draws tool buttons by hand: the hover background first, the focus ring over it, the icon last,
 * while other controls go to the Fusion base. The padding ties the two overrides together:
 * sizeFromContents() adds it around the icon and drawComplexControl() takes it off again before
 * drawing the label. The two shared instances differ in that number alone.
 */
#include "FlatButtonStyle.h"

#include "Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

constexpr qreal cornerRadius = 6;
constexpr int ringWidth = 2;
// What a tool button's size hint adds to its icon beside the padding, as it always has.
constexpr int extent = 3;

} // namespace

FlatButtonStyle::FlatButtonStyle(int padding) : QProxyStyle(QStringLiteral("Fusion")), m_padding(padding) {
    // QWidget::setStyle takes no ownership, so the application object owns the style.
    setParent(qApp);
}

// One of each for the application, made again for a new one (the tests make several).
FlatButtonStyle* FlatButtonStyle::iconButtons() {
    // Turns null when the application deletes the style, so no dangling pointer is returned
    // afterwards.
    static QPointer<FlatButtonStyle> style;
    if (!style)
        style = new FlatButtonStyle(4);
    return style;
}

FlatButtonStyle* FlatButtonStyle::plainButtons() {
    static QPointer<FlatButtonStyle> style;
    if (!style)
        style = new FlatButtonStyle(0);
    return style;
}

void FlatButtonStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !button) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRectF area(button->rect);
    const bool hovered = button->state & State_MouseOver;
    const bool ringed = button->state & State_HasFocus;
    if (hovered)
        Theme::fillRoundedRect(*painter, area, cornerRadius, Theme::hover);
    if (ringed) {
        // A pen is centred on its path: moved in by 1, the 2 px ring stays within the button, and
        // the radius drops from 6 to 5 to match.
        const qreal inset = ringWidth / 2.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Theme::focusRing, ringWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), cornerRadius - inset,
                                 cornerRadius - inset);
        painter->restore();
    }
    // The icon, centred inside the padding by the style's own label drawing.
    QStyleOptionToolButton label(*button);
    label.rect = button->rect.adjusted(m_padding, m_padding, -m_padding, -m_padding);
    drawControl(CE_ToolButtonLabel, &label, painter, widget);
}

QSize FlatButtonStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                        const QWidget* widget) const {
    if (type != CT_ToolButton)
        return QProxyStyle::sizeFromContents(type, option, contents, widget);
    // A 24 px icon gives 24 + 3 + 8 = 35 px with padding 4, and 27 px with padding 0.
    return contents + QSize(extent + 2 * m_padding, extent + 2 * m_padding);
}
