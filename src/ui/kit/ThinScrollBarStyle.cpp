/*
 * Changes how scroll bars are measured, laid out and painted, and passes everything else to
 * Fusion. subControlRect() works out the handle from the bar's range, page step and position;
 * drawComplexControl() paints that same rectangle, so what is seen and what the pointer can grab
 * agree.
 */
#include "ThinScrollBarStyle.h"

#include "Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <climits>

namespace {

constexpr int barWidth = 8;
constexpr int handleMinimum = 30;
constexpr qreal handleRadius = 4;

} // namespace

// The application owns the style and deletes it at its end; the QPointer in instance() then turns
// null.
ThinScrollBarStyle::ThinScrollBarStyle() : QProxyStyle(QStringLiteral("Fusion")) {
    setParent(qApp);
}

ThinScrollBarStyle* ThinScrollBarStyle::instance() {
    // One for the application; made again for a new one (the tests make several).
    static QPointer<ThinScrollBarStyle> style;
    if (!style)
        style = new ThinScrollBarStyle;
    return style;
}

int ThinScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const {
    if (metric == PM_ScrollBarExtent)
        return barWidth;
    if (metric == PM_ScrollBarSliderMin)
        return handleMinimum;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize ThinScrollBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                           const QSize& contents, const QWidget* widget) const {
    if (type == CT_ScrollBar)
        return contents;
    return QProxyStyle::sizeFromContents(type, option, contents, widget);
}

QRect ThinScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                         SubControl part, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // Other controls, and a scroll bar asked about without slider options, are left to Fusion.
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect groove = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    switch (part) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
    case SC_ScrollBarSubPage:
    case SC_ScrollBarAddPage: {
        // The handle's share of the groove is the page's share of the whole, but no shorter than
        // its minimum; the pages are the groove before and after it.
        const int length = horizontal ? groove.width() : groove.height();
        int handle = length;
        // With nothing to scroll the handle fills the groove, and the division is not reached.
        if (bar->maximum != bar->minimum) {
            const uint range = bar->maximum - bar->minimum;
            // For values 0 to 1800, a page of 600 and a groove of 600 px the handle is 600 * 600 /
            // 2400 = 150 px. The product is taken in 64 bits, as it can exceed an int.
            handle = static_cast<int>((qint64(bar->pageStep) * length) / (range + bar->pageStep));
            // A range of 59400 with the same page and groove would give 6 px, so the handle
            // becomes 30. Ranges above half of INT_MAX get the minimum too.
            if (handle < handleMinimum || range > INT_MAX / 2)
                handle = handleMinimum;
            // A groove shorter than the minimum, say 20 px, limits the handle to its own length;
            // the travel below would be negative otherwise.
            handle = std::min(handle, length);
        }
        // The handle travels over what it leaves free of the groove: 600 - 150 = 450 px, so
        // position 900 of 1800 starts it at 225.
        const int start = (horizontal ? groove.left() : groove.top()) +
                          sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                  length - handle, bar->upsideDown);
        QRect slider = horizontal ? QRect(start, groove.top(), handle, groove.height())
                                  : QRect(groove.left(), start, groove.width(), handle);
        if (part == SC_ScrollBarSubPage)
            slider = QRect(groove.topLeft(), horizontal ? slider.bottomLeft() : slider.topRight());
        else if (part == SC_ScrollBarAddPage)
            slider = QRect(horizontal ? slider.topRight() : slider.bottomLeft(), groove.bottomRight());
        // Mirrors the part within the groove when the layout runs from right to left.
        return visualRect(bar->direction, groove, slider);
    }
    default:
        // No arrow buttons.
        return {};
    }
}

void ThinScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
    if (control != CC_ScrollBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The groove and the pages are transparent: the handle alone.
    const QRect handle = subControlRect(control, option, SC_ScrollBarSlider, widget);
    // A bar without any area has no handle to paint.
    if (handle.isEmpty())
        return;
    Theme::fillRoundedRect(*painter, handle, handleRadius, Theme::scrollHandle);
}
