/*
 * Builds input rules as lambdas that carry their own limits, and strings them into one chain per
 * field. Order matters within a chain: commas become points before decimalPrefix looks for a
 * point, and atMost comes last so that it judges the text the other rules leave. The two reading
 * functions at the end turn a field's text into a value.
 */
#include "InputRules.h"

#include "Numbers.h"
#include "RangeInputFormatter.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace InputRules {

namespace {

// Position just after the first `count` characters of `text`.
qsizetype characterEnd(const QString& text, int count) {
    // Walks grapheme boundaries, so the returned UTF-16 index never falls inside a character.
    // toNextBoundary gives -1 when no boundary is left, and a text shorter than `count` yields its
    // full size.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype position = 0;
    for (int i = 0; i < count; ++i) {
        position = finder.toNextBoundary();
        if (position < 0)
            return text.size();
    }
    return position;
}

} // namespace

int characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

InputRule lengthLimit(int maximum) {
    return [maximum](const QString& previous, const QString& proposed) {
        if (characterCount(proposed) <= maximum)
            return proposed;
        // Refusing protects the end of a full field: with a maximum of 3, typing 9 into "123"
        // after the 1 proposes "1923", and cutting that would lose the 3. Pasting "12345" into an
        // empty field is cut to "123".
        if (characterCount(previous) == maximum)
            return previous;
        return proposed.left(characterEnd(proposed, maximum));
    };
}

InputRule digitsOnly() {
    return [](const QString&, const QString& proposed) {
        QString digits;
        digits.reserve(proposed.size());
        for (const QChar c : proposed) {
            if (c >= u'0' && c <= u'9')
                digits.append(c);
        }
        return digits;
    };
}

InputRule decimalPrefix(int decimals) {
    // The pattern is compiled once per rule and kept in the lambda. With 1 decimal "72.46" becomes
    // "72.4", and ".5" becomes empty for want of a leading digit.
    const QRegularExpression prefix(QStringLiteral("^[0-9]+\\.?[0-9]{0,%1}").arg(decimals));
    return [prefix](const QString&, const QString& proposed) {
        const QRegularExpressionMatch match = prefix.match(proposed);
        return match.hasMatch() ? match.captured(0) : QString();
    };
}

InputRule commaAsPoint() {
    return [](const QString&, const QString& proposed) {
        QString text = proposed;
        return text.replace(u',', u'.');
    };
}

InputRule removeCharacters(const QString& characters) {
    return [characters](const QString&, const QString& proposed) {
        QString kept;
        kept.reserve(proposed.size());
        for (const QChar c : proposed) {
            if (!characters.contains(c))
                kept.append(c);
        }
        return kept;
    };
}

InputRule atMost(double maximum) {
    const RangeInputFormatter formatter(maximum);
    return [formatter](const QString& previous, const QString& proposed) {
        return formatter.format(previous, proposed);
    };
}

InputChain dayWeightField() {
    // With "25" in the field, typing 9 proposes 259, which is above 250, so the field keeps "25".
    return {commaAsPoint(), decimalPrefix(1), atMost(250)};
}

InputChain profileAgeField() {
    return {lengthLimit(3), digitsOnly(), atMost(120)};
}

InputChain profileHeightField() {
    return {lengthLimit(3), digitsOnly(), atMost(300)};
}

InputChain profileWeightField() {
    // The five characters include the point, so "123.4" just fits.
    return {commaAsPoint(), lengthLimit(5), decimalPrefix(1), atMost(300)};
}

InputChain calorieLimitField() {
    return {lengthLimit(4), digitsOnly(), atMost(5000)};
}

InputChain cookedWeightField() {
    // No atMost here: the four digits alone bound the value, at 9999.
    return {lengthLimit(4), digitsOnly()};
}

InputChain normShareField() {
    return {commaAsPoint(), lengthLimit(5), decimalPrefix(1), atMost(500)};
}

// Any index other than 0 and 1 gets the decimal rules, and no field here has an upper limit beyond
// its length.
InputChain valueDialogField(int valueIndex) {
    if (valueIndex == 0)
        return {lengthLimit(100), removeCharacters(QStringLiteral("/\\"))};
    if (valueIndex == 1)
        return {lengthLimit(3), digitsOnly()};
    return {commaAsPoint(), lengthLimit(6), decimalPrefix(2)};
}

InputChain nameDialogField() {
    return {lengthLimit(160), removeCharacters(QStringLiteral("\\/:*?\"<>|"))};
}

// A half-typed "12." already reads as 12.
double numberOrZero(const QString& text) {
    return Numbers::read(text).value_or(0);
}

// Zero also stands for "12.0" and for digits beyond the range of long long.
std::int64_t wholeNumberOrZero(const QString& text) {
    return Numbers::readInteger(text).value_or(0);
}

} // namespace InputRules
