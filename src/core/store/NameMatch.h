#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// "name LIKE pattern" as a search asks it, on names in folded form (NameFolding): the pattern is
// folded too, so letter case and Ё/Е do not count; "%" stands for any run of letters, "_" for any
// one letter. There is no escape character: the words of a search are used as typed.
//
// A pattern of valid UTF-8 without "_" (what a search types) is matched on the bytes of the folded
// forms: UTF-8 is self-synchronising, so a byte match of a whole valid sequence is a match of
// whole letters. Other patterns are matched letter by letter.
class NameMatch {
public:
    explicit NameMatch(std::string_view pattern);

    bool matches(std::string_view foldedName) const;
    // Bytes every matching folded name holds (the pattern's longest piece between "%", empty for
    // "%"); null when the pattern is matched letter by letter.
    const std::string* longestPiece() const;

private:
    using Piece = std::pair<std::size_t, std::size_t>; // begin and length in m_letters

    bool matchesBytes(std::string_view name) const;
    bool pieceAt(const std::vector<char32_t>& letters, std::size_t at, const Piece& piece) const;
    bool matchesLetters(const std::vector<char32_t>& letters) const;

    std::vector<char32_t> m_letters; // the folded pattern, its wildcards marked
    std::vector<Piece> m_pieces;     // the runs between "%"
    std::vector<std::string> m_pieceBytes;
    bool m_bytewise = false;
    bool m_hasAnyRun = false;
    bool m_matchesEverything = false; // only "%"
};
