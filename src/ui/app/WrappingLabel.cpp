/*
 * Measures plain text with QTextLayout and paints it with QPainter, both through the same text
 * option, so the height given to a layout matches the lines that are drawn. The size hints and
 * heightForWidth() add the contents margins around that measured text.
 */
#include "WrappingLabel.h"

#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>

#include <cmath>

WrappingLabel::WrappingLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QTextOption WrappingLabel::textOption() const {
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int WrappingLabel::textHeight(int width) const {
    // The answer depends on text, font and width together; a change in one of them misses the kept
    // value and measures again.
    if (m_measured.width == width && m_measured.text == text() && m_measured.font == font())
        return m_measured.height;
    QTextLayout layout(text(), font());
    layout.setTextOption(textOption());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Margins wider than the widget make the width zero or negative, so a line gets at least
        // one pixel.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    // Rounded up so the last line is not cut (40.2 becomes 41), and no lower than one line of the
    // font.
    m_measured = {text(), font(), width,
                  std::max(static_cast<int>(std::ceil(height)), fontMetrics().height())};
    return m_measured.height;
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    // The text wraps inside the margins: at width 200 with 16 on the left and right it is measured
    // at 168.
    return textHeight(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // The spare pixel covers a fraction lost in the whole-number advance, which could otherwise
    // wrap a text that fits on one line.
    const int width = fontMetrics().horizontalAdvance(text()) + margins.left() + margins.right() + 1;
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const {
    // Any width will do: the text wraps into it.
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + fontMetrics().averageCharWidth(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // QLabel's own painting is replaced here, so the background and border of a style sheet are
    // drawn explicitly.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(QRectF(contentsRect()), text(), textOption());
}
