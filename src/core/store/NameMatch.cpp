/*
 * Tests folded names against one LIKE pattern. The constructor folds the pattern and cuts it at
 * "%" into pieces, once for all names; matches then compares either bytes or decoded letters. Both
 * ways work alike: the first piece is held to the start of the name, the last to its end, and
 * those between are looked for from left to right. The name is not folded here, so the caller has
 * to pass its folded form.
 */
#include "NameMatch.h"

#include "NameFolding.h"

#include <cstring>

namespace {

// The wildcards of a pattern, beyond every letter and raw byte.
constexpr char32_t anyLetter = 0xFFFFFFFE;
constexpr char32_t anyRun = 0xFFFFFFFF;

// The first place of `piece` within [from, to) of `text`, or npos.
std::size_t findPiece(std::string_view text, std::size_t from, std::size_t to, std::string_view piece) {
    const std::size_t length = piece.size();
    // The order matters: the sizes are unsigned, so with to below from the subtraction would wrap
    // to a huge number.
    if (to < from || to - from < length)
        return std::string_view::npos;
    // An empty piece fits anywhere, and back() below needs at least one byte.
    if (length == 0)
        return from;
    // In Russian text every other byte is D0 or D1: the last byte of the piece, a letter's own
    // byte, finds the places worth comparing.
    const char last = piece.back();
    const char* const begin = text.data();
    const char* at = begin + from;
    const char* const lastStart = begin + to - length;
    while (at <= lastStart) {
        // The search covers one byte for each start still possible, so it ends before `to`. With
        // from 0, to 10 and a piece of 3 bytes, lastStart is 7 and bytes 2 to 9 are searched.
        const auto* hit = static_cast<const char*>(
            std::memchr(at + length - 1, last, static_cast<std::size_t>(lastStart - at) + 1));
        if (!hit)
            break;
        at = hit - (length - 1);
        if (std::memcmp(at, piece.data(), length - 1) == 0)
            return static_cast<std::size_t>(at - begin);
        ++at;
    }
    return std::string_view::npos;
}

} // namespace

NameMatch::NameMatch(std::string_view pattern) {
    // Folding leaves "%" and "_" as they are: no other letter folds to them.
    const std::string folded = NameFolding::folded(pattern);
    const auto* p = reinterpret_cast<const unsigned char*>(folded.data());
    const auto* const end = p + folded.size();
    bool valid = true;
    bool hasAnyLetter = false;
    while (p < end) {
        char32_t c = 0;
        // readLetter stands before "&& valid" so that it runs, and moves p on, even after an
        // invalid byte; the other way round the loop would not end.
        valid = NameFolding::readLetter(p, end, c) && valid;
        if (c == u'%') {
            // Neighbouring "%" count as one, so "%%" also ends up as the pattern that matches
            // everything.
            if (m_letters.empty() || m_letters.back() != anyRun)
                m_letters.push_back(anyRun);
        } else if (c == u'_') {
            m_letters.push_back(anyLetter);
            hasAnyLetter = true;
        } else {
            m_letters.push_back(c);
        }
    }
    std::size_t begin = 0;
    // Runs one step past the end to close the last piece. "A%BC" gives the pieces (0, 1) and (2,
    // 2), "%" two empty ones, and an empty pattern a single empty one, which only an empty name
    // matches.
    for (std::size_t i = 0; i <= m_letters.size(); ++i) {
        if (i == m_letters.size() || m_letters[i] == anyRun) {
            m_pieces.emplace_back(begin, i - begin);
            begin = i + 1;
        }
    }
    m_hasAnyRun = m_pieces.size() > 1;
    m_matchesEverything = m_letters.size() == 1 && m_letters.front() == anyRun;
    m_bytewise = valid && !hasAnyLetter;
    if (m_bytewise) {
        std::size_t from = 0;
        while (true) {
            const std::size_t percent = folded.find('%', from);
            const std::string_view piece = std::string_view(folded).substr(from, percent - from);
            // Empty pieces in the middle, from "%%", are dropped. An empty first or last piece
            // stays, because matchesBytes takes front and back as the two ends of the name.
            if (!piece.empty() || m_pieceBytes.empty() || percent == std::string::npos)
                m_pieceBytes.emplace_back(piece);
            if (percent == std::string::npos)
                break;
            from = percent + 1;
        }
    }
}

const std::string* NameMatch::longestPiece() const {
    if (!m_bytewise)
        return nullptr;
    const std::string* longest = nullptr;
    for (const std::string& piece : m_pieceBytes) {
        if (!longest || piece.size() > longest->size())
            longest = &piece;
    }
    // Points into m_pieceBytes, so it must not outlive this object.
    return longest;
}

bool NameMatch::matches(std::string_view foldedName) const {
    if (m_matchesEverything)
        return true;
    if (m_bytewise)
        return matchesBytes(foldedName);
    // Keeps its capacity from name to name, and each thread has its own, so concurrent calls do
    // not share it.
    thread_local std::vector<char32_t> letters;
    letters.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(foldedName.data());
    const auto* const end = p + foldedName.size();
    while (p < end) {
        char32_t c = 0;
        NameFolding::readLetter(p, end, c);
        letters.push_back(c);
    }
    return matchesLetters(letters);
}

// Pieces between "%" are fixed in length, so taking each at its leftmost place after the one
// before never misses a match.
bool NameMatch::matchesBytes(std::string_view name) const {
    const std::size_t n = name.size();
    if (!m_hasAnyRun)
        return name == m_pieceBytes.front();
    const std::string& first = m_pieceBytes.front();
    const std::string& last = m_pieceBytes.back();
    // The length test keeps the two ends from overlapping: "AB%BA" must not match "ABA", though
    // that starts with AB and ends with BA.
    if (first.size() + last.size() > n || !name.starts_with(first) || !name.ends_with(last))
        return false;
    std::size_t position = first.size();
    const std::size_t limit = n - last.size();
    for (std::size_t i = 1; i + 1 < m_pieceBytes.size(); ++i) {
        const std::string& piece = m_pieceBytes[i];
        const std::size_t found = findPiece(name, position, limit, piece);
        if (found == std::string_view::npos)
            return false;
        // For "A%B%C" and "AXBYC" the search starts at 1 with limit 4, finds B at 2 and goes on
        // from 3.
        position = found + piece.size();
    }
    return true;
}

// Does no bounds check: the caller makes sure that the whole piece fits in letters from `at` on.
bool NameMatch::pieceAt(const std::vector<char32_t>& letters, std::size_t at, const Piece& piece) const {
    const char32_t* want = m_letters.data() + piece.first;
    const char32_t* have = letters.data() + at;
    for (std::size_t i = 0; i < piece.second; ++i) {
        if (want[i] != anyLetter && want[i] != have[i])
            return false;
    }
    return true;
}

bool NameMatch::matchesLetters(const std::vector<char32_t>& letters) const {
    const std::size_t n = letters.size();
    if (!m_hasAnyRun)
        return m_pieces.front().second == n && pieceAt(letters, 0, m_pieces.front());
    const Piece& first = m_pieces.front();
    const Piece& last = m_pieces.back();
    // The length is tested first, since n - last.second would wrap and pieceAt would read outside
    // the name.
    if (first.second + last.second > n || !pieceAt(letters, 0, first) ||
        !pieceAt(letters, n - last.second, last))
        return false;
    std::size_t position = first.second;
    const std::size_t limit = n - last.second;
    for (std::size_t i = 1; i + 1 < m_pieces.size(); ++i) {
        const Piece& piece = m_pieces[i];
        while (position + piece.second <= limit && !pieceAt(letters, position, piece))
            ++position;
        if (position + piece.second > limit)
            return false;
        position += piece.second;
    }
    return true;
}
