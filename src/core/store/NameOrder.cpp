#include "NameOrder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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

int compare(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    qsizetype i = 0;
    // Four units at a time over the part most names share.
    for (; i + 4 <= common; i += 4) {
        std::uint64_t left = 0;
        std::uint64_t right = 0;
        std::memcpy(&left, x + i, sizeof left);
        std::memcpy(&right, y + i, sizeof right);
        if (left != right)
            break;
    }
    for (; i < common; ++i) {
        if (x[i] != y[i])
            return inCodePointOrder(x[i]) < inCodePointOrder(y[i]) ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

bool before(QStringView a, QStringView b) {
    return compare(a, b) < 0;
}

} // namespace NameOrder
