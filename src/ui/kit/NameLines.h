#pragma once

#include <QFont>
#include <QStringList>

#include <vector>

// Names broken into lines of a width as the lists draw them: at spaces and after hyphens, and a
// word longer than the line anywhere, so that no name makes its row wider than the window. The
// widths of Latin and Cyrillic characters are the font's advances, kept per character: a list
// of thousands of names is measured without shaping any of them. A name with other characters
// (other scripts, marks, line breaks) is laid out by Qt's text layout instead.
class NameLines final {
public:
    explicit NameLines(const QFont& font);

    const QFont& font() const { return m_font; }
    // The height of one line.
    int lineHeight() const { return m_lineHeight; }
    int count(const QString& name, int width) const;
    // The width of a text on one line.
    qreal width(const QString& text) const;
    QStringList lines(const QString& name, int width) const;

private:
    struct Line {
        qsizetype start;
        qsizetype length;
    };
    // The lines of `name`; false when it has characters whose advances are not kept.
    bool breakPlain(const QString& name, qreal width, std::vector<Line>& lines) const;
    void breakByLayout(const QString& name, int width, std::vector<Line>& lines) const;
    void breakName(const QString& name, int width, std::vector<Line>& lines) const;
    // The advance of a plain character, or -1 for one measured through a layout.
    qreal advance(char16_t code) const {
        const qreal kept = code < m_advances.size() ? m_advances[code] : -1;
        return kept != 0 ? kept : measure(code);
    }
    qreal measure(char16_t code) const;

    QFont m_font;
    int m_lineHeight;
    mutable std::vector<qreal> m_advances;
    mutable std::vector<Line> m_scratch;
};
