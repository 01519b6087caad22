/*
 * Writes and reads the backslash sequences that keep a text on one line.
 */
#include "CliText.h"

namespace CliText {

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash itself is doubled, so a backslash followed by an n in the text stays
        // distinct from a line break.
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\r':
            out += QStringLiteral("\\r");
            break;
        case u'\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            const QChar next = text.at(i + 1);
            if (next == u'n' || next == u't' || next == u'\\') {
                out += next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : QChar(u'\\');
                // Skips the second character of the pair, so the three characters \\n give a
                // backslash and an n, not a backslash and a line break.
                ++i;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

} // namespace CliText
