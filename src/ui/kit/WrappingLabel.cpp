/*
 * Measures and paints wrapped plain text with QTextLayout instead of QLabel's own layout. Line
 * count, height and balanced width all come from layOut(), and painting uses the same wrap option,
 * so the height reported to the parent layout matches what is drawn.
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
    // Parent layouts ask for heightForWidth() only when the size policy says so.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QTextOption WrappingLabel::textOption() const {
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

void WrappingLabel::setBalanced(bool balanced) {
    m_balanced = balanced;
    update();
}

QString WrappingLabel::layoutText() const {
    // A text layout breaks lines only at line separators; painting turns "\n" into one.
    QString laidOut = text();
    laidOut.replace(u'\n', QChar::LineSeparator);
    return laidOut;
}

namespace {

struct TextSize {
    int lines = 0;
    qreal height = 0;
};

TextSize layOut(const QString& text, const QFont& font, const QTextOption& option, int width) {
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.beginLayout();
    TextSize size;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1, because margins can leave a zero or negative width.
        line.setLineWidth(std::max(width, 1));
        line.setPosition(QPointF(0, size.height));
        size.height += line.height();
        ++size.lines;
    }
    layout.endLayout();
    return size;
}

} // namespace

int WrappingLabel::lineCount(int width) const {
    return layOut(layoutText(), font(), textOption(), width).lines;
}

// Remembers one answer, keyed by width, text and font; anything new that affects the height must
// join this key. The height is rounded up, 32.4 becoming 33, and is never less than one line of
// the font.
int WrappingLabel::textHeight(int width) const {
    if (m_measured.width == width && m_measured.text == text() && m_measured.font == font())
        return m_measured.height;
    const qreal height = layOut(layoutText(), font(), textOption(), width).height;
    m_measured = {text(), font(), width,
                  std::max(static_cast<int>(std::ceil(height)), fontMetrics().height())};
    return m_measured.height;
}

// Binary search in which `high` always keeps the line count. Say the text takes 2 lines at 200 and
// needs at least 120 for that: 100 fails, so low is 101; 150 and 125 fit, so high is 125; 113 and
// 119 fail, so low is 120; 122, 121 and 120 fit, and both ends meet at 120.
int WrappingLabel::balancedWidth(int width) const {
    const QString laidOut = layoutText();
    const QTextOption option = textOption();
    const int lines = layOut(laidOut, font(), option, width).lines;
    if (lines <= 1)
        return width;
    // Fewer lines never come back as the width shrinks: search the narrowest width keeping them.
    int low = 1;
    int high = width;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (layOut(laidOut, font(), option, middle).lines <= lines)
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

int WrappingLabel::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    return textHeight(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // The width of the whole text on one line; the extra pixel leaves room for rounding, so the
    // last word does not wrap.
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
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setFont(font());
    // An enabled label uses the Active colours even in a window that is not active, so its text
    // does not change when the window loses focus.
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    QRectF area(contentsRect());
    if (m_balanced) {
        const qreal spare = area.width() - balancedWidth(static_cast<int>(area.width()));
        const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
        const qreal left = horizontal & Qt::AlignHCenter ? spare / 2
                           : horizontal & Qt::AlignRight ? spare
                                                         : 0;
        // Narrows the area to the balanced width and places it by the alignment. With 300
        // available and 220 needed, 80 are spare: centred text gets 40 to 260, right-aligned 80 to
        // 300, otherwise 0 to 220.
        area.adjust(left, 0, left - spare, 0);
    }
    painter.drawText(area, text(), textOption());
}
