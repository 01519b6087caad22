/*
 * Formats integers and doubles for diagnostic texts.
 */
#include "RowReader.h"

#include <QLocale>

#include <cmath>

namespace RowReader {

QString show(std::optional<std::int64_t> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString show(double value) {
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 65 becomes "65.0", while "0.5", "1e+20", infinities and NaN stay as they are.
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace RowReader
