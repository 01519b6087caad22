/*
 * Holds names to `longest` UTF-16 units, which may be fewer visible characters, and words the
 * notice about cut names.
 */
#include "NameCap.h"

namespace NameCap {

bool tooLong(const QString& name) {
    return name.size() > longest;
}

QString cut(const QString& name) {
    if (!tooLong(name))
        return name;
    qsizetype length = longest;
    // A high surrogate as the last kept unit would lose its partner, so the cut then falls at 499.
    if (name.at(length - 1).isHighSurrogate())
        --length;
    return name.left(length);
}

QString message(int count) {
    return count == 1 ? QStringLiteral("Одно название длиннее %1 знаков обрезано.").arg(longest)
                      : QStringLiteral("Названий длиннее %1 знаков обрезано: %2.").arg(longest).arg(count);
}

} // namespace NameCap
