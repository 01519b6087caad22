#include "NameLines.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace {

// Characters whose advances are kept: Latin and Cyrillic.
constexpr char16_t keptCharEnd = 0x0530;

bool isBreakSpace(QChar ch) {
    return ch == u' ';
}

// A line may break after a hyphen or a dash inside a word, as the text layout breaks it.
bool breaksAfter(QChar ch) {
    return ch == u'-' || ch == u'\u2013' || ch == u'\u2014';
}

} // namespace

NameLines::NameLines(const QFont& font)
    : m_font(font), m_lineHeight(static_cast<int>(std::ceil(QFontMetricsF(font).height()))),
      m_advances(keptCharEnd, 0) {}

qreal NameLines::measure(char16_t code) const {
    const QChar ch(code);
    const QFontMetricsF metrics(m_font);
    const bool plain = ch.isPrint() && ch.category() != QChar::Mark_NonSpacing &&
                       ch.category() != QChar::Other_Format && metrics.inFont(ch);
    const qreal advance = plain ? metrics.horizontalAdvance(ch) : -1;
    m_advances[code] = advance;
    return advance;
}

bool NameLines::breakPlain(const QString& name, qreal width, std::vector<Line>& lines) const {
    lines.clear();
    const qsizetype size = name.size();
    const QChar* text = name.constData();
    qsizetype lineStart = 0;
    qsizetype lineEnd = 0; // the end of the line's last word, its spaces left out
    qreal lineWidth = 0;   // up to the next word, the spaces before it included
    qsizetype at = 0;
    while (at < size) {
        // The next word and the spaces after it; a word ends after a hyphen too.
        const qsizetype wordStart = at;
        qreal wordWidth = 0;
        while (at < size && !isBreakSpace(text[at])) {
            const qreal a = advance(text[at].unicode());
            if (a < 0)
                return false;
            wordWidth += a;
            ++at;
            if (breaksAfter(text[at - 1]) && at < size && !isBreakSpace(text[at]))
                break;
        }
        const qsizetype wordEnd = at;
        qreal spacesWidth = 0;
        while (at < size && isBreakSpace(text[at])) {
            spacesWidth += advance(text[at].unicode());
            ++at;
        }
        if (wordEnd == wordStart) { // spaces at the start
            lineWidth += spacesWidth;
            continue;
        }
        if (lineEnd > lineStart && lineWidth + wordWidth > width) {
            lines.push_back({lineStart, lineEnd - lineStart});
            lineStart = wordStart;
            lineEnd = wordStart;
            lineWidth = 0;
        }
        if (lineEnd == lineStart && wordWidth > width) {
            // A word longer than the line: as many characters as fit, at least one, a line each.
            qsizetype from = wordStart;
            qreal filled = lineWidth;
            for (qsizetype i = wordStart; i < wordEnd; ++i) {
                const qreal a = advance(text[i].unicode());
                if (i > from && filled + a > width) {
                    lines.push_back({lineStart, i - lineStart});
                    lineStart = i;
                    from = i;
                    filled = 0;
                }
                filled += a;
            }
            lineEnd = wordEnd;
            lineWidth = filled + spacesWidth;
            continue;
        }
        lineEnd = wordEnd;
        lineWidth += wordWidth + spacesWidth;
    }
    if (lineEnd > lineStart || lines.empty())
        lines.push_back({lineStart, lineEnd - lineStart});
    return true;
}

void NameLines::breakByLayout(const QString& name, int width, std::vector<Line>& lines) const {
    lines.clear();
    QString text = name;
    text.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        qsizetype length = line.textLength();
        while (length > 0 && text.at(line.textStart() + length - 1).isSpace())
            --length;
        lines.push_back({line.textStart(), length});
    }
    layout.endLayout();
    if (lines.empty())
        lines.push_back({0, 0});
}

void NameLines::breakName(const QString& name, int width, std::vector<Line>& lines) const {
    if (!breakPlain(name, std::max(width, 1), lines))
        breakByLayout(name, width, lines);
}

qreal NameLines::width(const QString& text) const {
    qreal sum = 0;
    for (const QChar ch : text) {
        const qreal a = advance(ch.unicode());
        if (a < 0)
            return QFontMetricsF(m_font).horizontalAdvance(text);
        sum += a;
    }
    return sum;
}

int NameLines::count(const QString& name, int width) const {
    // Most names fit their line: their advances added up say so without breaking them.
    qreal sum = 0;
    for (const QChar ch : name) {
        const qreal a = advance(ch.unicode());
        if (a < 0) {
            sum = -1;
            break;
        }
        sum += a;
    }
    if (sum >= 0 && sum <= width)
        return 1;
    breakName(name, width, m_scratch);
    return static_cast<int>(m_scratch.size());
}

QStringList NameLines::lines(const QString& name, int width) const {
    breakName(name, width, m_scratch);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_scratch.size()));
    for (const Line& line : m_scratch)
        lines << name.mid(line.start, line.length);
    return lines;
}
