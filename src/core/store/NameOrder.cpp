#include "NameOrder.h"

namespace NameOrder {

namespace {

// UTF-16 code units rearranged so that they compare as the code points they stand for: the
// surrogates of the characters beyond U+FFFF go after the other units, as UTF-8 puts them.
char16_t inCodePointOrder(char16_t unit) {
    if (unit >= 0xE000)
        return static_cast<char16_t>(unit - 0x800);
    if (unit >= 0xD800)
        return static_cast<char16_t>(unit + 0x2000);
    return unit;
}

} // namespace

bool before(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const QChar* x = a.data();
    const QChar* y = b.data();
    for (qsizetype i = 0; i < common; ++i) {
        if (x[i] != y[i])
            return inCodePointOrder(x[i].unicode()) < inCodePointOrder(y[i].unicode());
    }
    return a.size() < b.size();
}

} // namespace NameOrder
