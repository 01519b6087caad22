/*
 * Formats and reads numbers with a decimal point whatever the system locale. fixed is the base:
 * roundTo reads its text back, and shortest uses it for whole values. The readers match a pattern
 * first and convert afterwards, giving no value if either step fails.
 */
#include "Numbers.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace Numbers {

QString fixed(double v, int decimals) {
    QString text = QString::number(v, 'f', decimals);
    // With 2 decimals -0.004 prints as "-0.00" and loses its sign here, while "-0.01" meets a 1
    // and keeps it.
    if (text.startsWith(u'-')) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text.at(i) != u'0' && text.at(i) != u'.') {
                allZero = false;
                break;
            }
        }
        if (allZero)
            text.remove(0, 1);
    }
    return text;
}

double roundTo(double v, int decimals) {
    return fixed(v, decimals).toDouble();
}

QString shortest(double v) {
    // Whole values below 1e15 take this path, so a large one such as 1500000 gets no exponent and
    // -0.0 becomes "0".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return fixed(v, 0);
    QString text = QString::number(v, 'g', QLocale::FloatingPointShortest);
    if (text.contains(u'e') && std::isfinite(v) && std::fabs(v) >= 1e-6 && std::fabs(v) < 1e15) {
        // Spell out small fractions such as 1e-05 in plain digits.
        for (int decimals = 1; decimals <= 20; ++decimals) {
            // Adds decimals until the text reads back to the same double: 1e-05 succeeds at 5 with
            // "0.00001". If 20 are not enough, the exponent form is returned.
            const QString candidate = QString::number(v, 'f', decimals);
            if (candidate.toDouble() == v)
                return candidate;
        }
    }
    return text;
}

std::optional<double> read(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<long long> readInteger(const QString& text) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d+$"));
    const QString trimmed = text.trimmed();
    if (!integer.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const long long value = trimmed.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace Numbers
