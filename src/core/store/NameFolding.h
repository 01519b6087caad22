#pragma once

#include <string>
#include <string_view>

// The form in which names are compared by a search: every letter upper case in every script, and
// Ё and ё as Е, so that "молоко" finds "Молоко" and "свекла" finds "Свёкла". SQLite's own
// upper() and LIKE fold ASCII letters only. Bytes that are not UTF-8 stay as they are.
namespace NameFolding {

// The folded form of a UTF-8 text.
std::string folded(std::string_view utf8);
// Appends the folded form of `utf8` to `out`.
void appendFolded(std::string_view utf8, std::string& out);

// A byte that starts no valid UTF-8 sequence reads as rawByte + its value: it equals only itself.
inline constexpr char32_t rawByte = 0x110000;

// Reads the letter at p (p < end) and steps over it. A byte that starts no valid sequence gives
// false and reads as rawByte + its value; p then steps over that byte alone.
bool readLetter(const unsigned char*& p, const unsigned char* end, char32_t& letter);

} // namespace NameFolding
