#include "NameFolding.h"

#include <QChar>

#include <bit>
#include <cstdint>
#include <cstring>

namespace NameFolding {

namespace {

// The letter as a search compares it. Latin and Cyrillic, nearly every letter of the catalogue,
// take the short ways.
inline char32_t foldedLetter(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    if (c >= 0x430 && c <= 0x44F) // а..я
        return c - 0x20;
    if (c == 0x401 || c == 0x451) // Ё, ё
        return 0x415;
    if (c >= 0x400 && c <= 0x42F) // Ѐ..Я
        return c;
    if (c >= 0x450 && c <= 0x45F) // ѐ..џ
        return c - 0x50;
    return QChar::toUpper(c);
}

inline char* writeLetter(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// U+0400..U+047F, the letters of Russian among them, take two bytes starting with D0 or D1;
// their folded forms stay in that block. A table gives the two bytes of each folded form.
inline bool isBasicCyrillic(const unsigned char* p, const unsigned char* end) {
    if (end - p < 2)
        return false;
    // Both bytes in one test: D0 or D1, then a continuation byte.
    std::uint16_t pair = 0;
    std::memcpy(&pair, p, 2);
    if constexpr (std::endian::native == std::endian::little)
        return (pair & 0xC0FE) == 0x80D0;
    else
        return (pair & 0xFEC0) == 0xD080;
}

inline unsigned basicCyrillicIndex(const unsigned char* p) {
    return static_cast<unsigned>((p[0] & 0x01) << 6 | (p[1] & 0x3F));
}

struct CyrillicForms {
    char bytes[128][2];
    CyrillicForms() {
        for (unsigned i = 0; i < 128; ++i)
            writeLetter(foldedLetter(0x400 + i), bytes[i]);
    }
};

const CyrillicForms cyrillicForms;

} // namespace

bool readLetter(const unsigned char*& p, const unsigned char* end, char32_t& letter) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
        letter = lead;
        ++p;
        return true;
    }
    int length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    }
    bool valid = length > 0 && end - p >= length;
    for (int i = 1; valid && i < length; ++i) {
        valid = (p[i] & 0xC0) == 0x80;
        code = (code << 6) | (p[i] & 0x3F);
    }
    valid = valid && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    if (!valid) {
        letter = rawByte + lead;
        ++p;
        return false;
    }
    letter = code;
    p += length;
    return true;
}

void appendFolded(std::string_view utf8, std::string& out) {
    const std::size_t start = out.size();
    // A folded letter takes at most one byte more than its letter, and only letters of two or
    // more bytes change length.
    out.resize(start + 2 * utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = p + utf8.size();
    char* written = out.data() + start;
    while (p < end) {
        // Runs of ASCII and of two-byte Cyrillic make up nearly every name: each gets a tight loop.
        while (p < end && *p < 0x80) {
            *written++ = static_cast<char>(*p - ((static_cast<unsigned>(*p - 'a') < 26u) << 5));
            ++p;
        }
        while (isBasicCyrillic(p, end)) {
            std::memcpy(written, cyrillicForms.bytes[basicCyrillicIndex(p)], 2);
            written += 2;
            p += 2;
        }
        if (p < end && *p >= 0x80) {
            const unsigned char byte = *p;
            char32_t letter = 0;
            if (readLetter(p, end, letter))
                written = writeLetter(foldedLetter(letter), written);
            else
                *written++ = static_cast<char>(byte);
        }
    }
    out.resize(static_cast<std::size_t>(written - out.data()));
}

std::string folded(std::string_view utf8) {
    std::string form;
    appendFolded(utf8, form);
    return form;
}

} // namespace NameFolding
