#include "SqlFunctions.h"

#include <QChar>

#include <SQLiteCpp/Exception.h>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A byte that does not belong to valid UTF-8 stands for itself: it equals only the same byte.
constexpr char32_t rawByteBase = 0x110000;
// Wildcards of a compiled pattern, beyond every code point and raw byte.
constexpr char32_t anyOne = 0xFFFFFFFE;
constexpr char32_t anyMany = 0xFFFFFFFF;

// The letter as search compares it: upper case in every script, Ё and ё as Е. Latin and Cyrillic,
// nearly every letter of the catalogue, take the short ways.
inline char32_t searchUpper(char32_t c) {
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

// Reads the code point at p (p < end) and steps over it. A byte that starts no valid sequence
// gives false; p then steps over that byte alone.
inline bool decode(const unsigned char*& p, const unsigned char* end, char32_t& out) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
        out = lead;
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
        out = rawByteBase + lead;
        ++p;
        return false;
    }
    out = code;
    p += length;
    return true;
}

inline unsigned char* encode(char32_t c, unsigned char* out) {
    if (c < 0x80) {
        *out++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<unsigned char>(0xF0 | (c >> 18));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return out;
}

// U+0400..U+047F, the letters of Russian among them, take two bytes starting with D0 or D1;
// their search forms stay in that block. A table gives the two bytes of each search form.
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
    unsigned char bytes[128][2];
    bool unchanged[128];
    CyrillicForms() {
        for (unsigned i = 0; i < 128; ++i) {
            const char32_t code = 0x400 + i;
            const char32_t upper = searchUpper(code);
            bytes[i][0] = static_cast<unsigned char>(0xC0 | (upper >> 6));
            bytes[i][1] = static_cast<unsigned char>(0x80 | (upper & 0x3F));
            unchanged[i] = upper == code;
        }
    }
};

const CyrillicForms cyrillicForms;

// The first place of `piece` within [from, to) of `text`, or npos.
std::size_t findPiece(std::string_view text, std::size_t from, std::size_t to, std::string_view piece) {
    const std::size_t length = piece.size();
    if (to < from || to - from < length)
        return std::string_view::npos;
    if (length == 0)
        return from;
    // In Russian text every other byte is D0 or D1: the last byte of the piece, a letter's own
    // byte, finds the places worth comparing.
    const char last = piece.back();
    const char* const begin = text.data();
    const char* at = begin + from;
    const char* const lastStart = begin + to - length;
    while (at <= lastStart) {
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

// Writes the search form of [p, end) to `out`: every letter upper case, Ё/ё as Е; bytes that are
// not UTF-8 as they are. `out` must hold twice the input: an upper-case letter takes at most one
// byte more than its lower-case form, and only letters of two or more bytes change length.
// Returns the end of what was written.
unsigned char* writeSearchForm(const unsigned char* p, const unsigned char* const end, unsigned char* out) {
    while (p < end) {
        // Runs of ASCII and of two-byte Cyrillic make up nearly every name: each gets a tight loop.
        while (p < end && *p < 0x80) {
            *out++ = static_cast<unsigned char>(*p - ((static_cast<unsigned>(*p - 'a') < 26u) << 5));
            ++p;
        }
        while (isBasicCyrillic(p, end)) {
            std::memcpy(out, cyrillicForms.bytes[basicCyrillicIndex(p)], 2);
            out += 2;
            p += 2;
        }
        if (p < end && *p >= 0x80) {
            const unsigned char byte = *p;
            char32_t code = 0;
            if (decode(p, end, code))
                out = encode(searchUpper(code), out);
            else
                *out++ = byte;
        }
    }
    return out;
}

// Whether [p, end) is its own search form (as upper() leaves every text).
bool isSearchForm(const unsigned char* p, const unsigned char* const end) {
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            if (byte >= 'a' && byte <= 'z')
                return false;
            ++p;
            continue;
        }
        if (isBasicCyrillic(p, end)) {
            if (!cyrillicForms.unchanged[basicCyrillicIndex(p)])
                return false;
            p += 2;
            continue;
        }
        char32_t code = 0;
        if (decode(p, end, code) && searchUpper(code) != code)
            return false;
    }
    return true;
}

// The user data of the functions SQLite picks in a UTF-8 database, where every text value
// handed to a function is UTF-8 (SQLite converts bound and returned texts to the database's
// encoding). Their text arguments are read as they are: sqlite3_value_text() would first copy
// every value read from a page to add a terminating zero.
const bool utf8Database = true;

// The bytes of an argument as UTF-8 text; nothing for NULL.
std::optional<std::string_view> textOf(sqlite3_context* context, sqlite3_value* value) {
    const int type = sqlite3_value_type(value);
    if (type == SQLITE_NULL)
        return std::nullopt;
    if (type == SQLITE_TEXT && sqlite3_user_data(context) == &utf8Database) {
        const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        return size == 0 ? std::string_view() : std::string_view(bytes, size);
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text)
        return std::nullopt;
    return std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value)));
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// upper() marks its results with this subtype: LIKE need not bring them to search form again.
// Subtypes pass from one function straight to another and are never stored.
constexpr unsigned int searchFormSubtype = 'U';

// upper(X): NULL stays NULL.
void upperFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const std::optional<std::string_view> argument = textOf(context, argv[0]);
    if (!argument)
        return;
    // Written here and copied by SQLite into the result register, whose buffer it keeps from
    // row to row: no allocation for each of the rows a search reads.
    thread_local std::string form;
    if (form.size() < 2 * argument->size() + 1)
        form.resize(2 * argument->size() + 1);
    auto* const formStart = reinterpret_cast<unsigned char*>(form.data());
    const unsigned char* const formEnd =
        writeSearchForm(bytesOf(*argument), bytesOf(*argument) + argument->size(), formStart);
    sqlite3_result_text64(context, form.data(), static_cast<sqlite3_uint64>(formEnd - formStart),
                          SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_result_subtype(context, searchFormSubtype);
}

} // namespace

namespace SqlFunctions {

// A LIKE pattern made ready for matching: its letters in search form, its wildcards marked, and
// split at "%" into pieces that must appear in order. A statement binds its pattern once, so
// the compiled form is kept with the statement (SQLite's auxiliary data) and reused on every row.
//
// A pattern of valid UTF-8 without "_" (what a search types) is matched on the bytes of the
// search forms: UTF-8 is self-synchronising, so a byte match of a whole valid sequence is a
// match of whole letters. Other patterns are matched letter by letter.
class LikePattern {
public:
    // The longest piece between "%" in search form, for a pattern matched on bytes; else null.
    const std::string* longestPiece() const {
        if (!m_bytewise || m_matchesNothing)
            return nullptr;
        const std::string* longest = nullptr;
        for (const std::string& piece : m_pieceBytes) {
            if (!longest || piece.size() > longest->size())
                longest = &piece;
        }
        return longest;
    }

public:
    LikePattern(std::string_view patternText, std::string_view escape, bool hasEscape, char32_t escapeCode)
        : m_pattern(patternText), m_escapeText(escape) {
        const auto* p = reinterpret_cast<const unsigned char*>(m_pattern.data());
        const auto* const end = p + m_pattern.size();
        bool valid = true;
        bool hasAnyOne = false;
        while (p < end) {
            char32_t c = 0;
            valid = decode(p, end, c) && valid;
            if (hasEscape && c == escapeCode) {
                if (p == end) {
                    m_matchesNothing = true;
                    return;
                }
                valid = decode(p, end, c) && valid;
                m_items.push_back(searchUpper(c));
            } else if (c == u'%') {
                if (m_items.empty() || m_items.back() != anyMany)
                    m_items.push_back(anyMany);
            } else if (c == u'_') {
                m_items.push_back(anyOne);
                hasAnyOne = true;
            } else {
                m_items.push_back(searchUpper(c));
            }
        }
        std::size_t begin = 0;
        for (std::size_t i = 0; i <= m_items.size(); ++i) {
            if (i == m_items.size() || m_items[i] == anyMany) {
                m_pieces.emplace_back(begin, i - begin);
                begin = i + 1;
            }
        }
        m_hasAnyMany = m_pieces.size() > 1;
        m_matchesEverything = m_items.size() == 1 && m_items.front() == anyMany;
        m_bytewise = valid && !hasAnyOne;
        if (m_bytewise) {
            for (const auto& [first, length] : m_pieces) {
                std::string bytes;
                for (std::size_t i = first; i < first + length; ++i) {
                    unsigned char buffer[4];
                    bytes.append(reinterpret_cast<const char*>(buffer), encode(m_items[i], buffer) - buffer);
                }
                m_pieceBytes.push_back(std::move(bytes));
            }
        }
    }

    bool madeFrom(std::string_view patternText, std::string_view escape) const {
        // A statement hands the same pattern value to every row: its address is the quick test.
        if (patternText.data() != m_seenAt) {
            if (m_pattern != patternText)
                return false;
            m_seenAt = patternText.data();
        }
        return patternText.size() == m_pattern.size() && m_escapeText == escape;
    }

    // `inSearchForm`: the text is known to be its own search form.
    bool matches(std::string_view text, bool inSearchForm) const {
        if (m_matchesEverything)
            return true;
        if (m_matchesNothing)
            return false;
        const auto* p = reinterpret_cast<const unsigned char*>(text.data());
        const auto* const end = p + text.size();
        if (m_bytewise) {
            if (inSearchForm || isSearchForm(p, end))
                return matchesBytes(text);
            thread_local std::string form;
            if (form.size() < 2 * text.size() + 1)
                form.resize(2 * text.size() + 1);
            auto* formStart = reinterpret_cast<unsigned char*>(form.data());
            const unsigned char* const formEnd = writeSearchForm(p, end, formStart);
            return matchesBytes(std::string_view(form.data(), static_cast<std::size_t>(formEnd - formStart)));
        }
        thread_local std::vector<char32_t> letters;
        letters.clear();
        while (p < end) {
            char32_t c = 0;
            decode(p, end, c);
            letters.push_back(searchUpper(c));
        }
        return matchesLetters(letters);
    }

private:
    // Pieces between "%" are fixed in length, so taking each at its leftmost place after the
    // one before never misses a match.
    bool matchesBytes(std::string_view form) const {
        const std::size_t n = form.size();
        if (!m_hasAnyMany)
            return form == m_pieceBytes.front();
        const std::string& first = m_pieceBytes.front();
        const std::string& last = m_pieceBytes.back();
        if (first.size() + last.size() > n || !form.starts_with(first) || !form.ends_with(last))
            return false;
        std::size_t position = first.size();
        const std::size_t limit = n - last.size();
        for (std::size_t i = 1; i + 1 < m_pieceBytes.size(); ++i) {
            const std::string& piece = m_pieceBytes[i];
            const std::size_t found = findPiece(form, position, limit, piece);
            if (found == std::string_view::npos)
                return false;
            position = found + piece.size();
        }
        return true;
    }

    bool pieceAt(const std::vector<char32_t>& letters, std::size_t at,
                 const std::pair<std::size_t, std::size_t>& piece) const {
        const char32_t* want = m_items.data() + piece.first;
        const char32_t* have = letters.data() + at;
        for (std::size_t i = 0; i < piece.second; ++i) {
            if (want[i] != anyOne && want[i] != have[i])
                return false;
        }
        return true;
    }

    bool matchesLetters(const std::vector<char32_t>& letters) const {
        const std::size_t n = letters.size();
        if (!m_hasAnyMany)
            return m_pieces.front().second == n && pieceAt(letters, 0, m_pieces.front());
        const auto& first = m_pieces.front();
        const auto& last = m_pieces.back();
        if (first.second + last.second > n || !pieceAt(letters, 0, first) ||
            !pieceAt(letters, n - last.second, last))
            return false;
        std::size_t position = first.second;
        const std::size_t limit = n - last.second;
        for (std::size_t i = 1; i + 1 < m_pieces.size(); ++i) {
            const auto& piece = m_pieces[i];
            while (position + piece.second <= limit && !pieceAt(letters, position, piece))
                ++position;
            if (position + piece.second > limit)
                return false;
            position += piece.second;
        }
        return true;
    }

    std::string m_pattern; // what it was made from, to recognise it again
    std::string m_escapeText;
    mutable const char* m_seenAt = nullptr;
    std::vector<char32_t> m_items;
    std::vector<std::pair<std::size_t, std::size_t>> m_pieces; // begin and length in m_items
    std::vector<std::string> m_pieceBytes;                     // the pieces in search form
    bool m_bytewise = false;
    bool m_hasAnyMany = false;
    bool m_matchesEverything = false; // only "%"
    bool m_matchesNothing = false;    // ends in an escape with nothing to escape
};

} // namespace SqlFunctions

namespace {

using SqlFunctions::LikePattern;

void deletePattern(void* pattern) {
    delete static_cast<LikePattern*>(pattern);
}

// like(PATTERN, X) and like(PATTERN, X, ESCAPE): "X LIKE PATTERN [ESCAPE ...]". NULL when an
// argument is NULL, errors as the stock function gives them.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const std::optional<std::string_view> patternArgument = textOf(context, argv[0]);
    std::optional<std::string_view> escapeArgument;
    if (argc == 3) {
        escapeArgument = textOf(context, argv[2]);
        if (!escapeArgument)
            return;
    }
    const std::optional<std::string_view> subject = textOf(context, argv[1]);
    if (!patternArgument || !subject)
        return;
    const std::string_view pattern = *patternArgument;
    const std::string_view escapeText = escapeArgument.value_or(std::string_view());

    auto* kept = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<LikePattern> made;
    if (!kept || !kept->madeFrom(pattern, escapeText)) {
        const int lengthLimit =
            sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1);
        if (pattern.size() > static_cast<std::size_t>(lengthLimit)) {
            sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
            return;
        }
        char32_t escape = 0;
        if (argc == 3) {
            const auto* p = reinterpret_cast<const unsigned char*>(escapeText.data());
            const auto* const end = p + escapeText.size();
            if (p < end)
                decode(p, end, escape);
            if (escapeText.empty() || p != end) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
        }
        made = std::make_unique<LikePattern>(pattern, escapeText, argc == 3, escape);
        kept = made.get();
    }
    const bool inSearchForm = sqlite3_value_subtype(argv[1]) == searchFormSubtype;
    sqlite3_result_int(context, kept->matches(*subject, inSearchForm) ? 1 : 0);
    // Last: SQLite may free the pattern at once.
    if (made)
        sqlite3_set_auxdata(context, 0, made.release(), deletePattern);
}

void check(sqlite3* handle, int status) {
    if (status != SQLITE_OK)
        throw SQLite::Exception(handle, status);
}

} // namespace

namespace SqlFunctions {

void install(SQLite::Database& db) {
    sqlite3* handle = db.getHandle();
#ifdef SQLITE_RESULT_SUBTYPE
    const int resultSubtype = SQLITE_RESULT_SUBTYPE;
#else
    const int resultSubtype = 0;
#endif
    const struct {
        const char* name;
        int arguments;
        void (*function)(sqlite3_context*, int, sqlite3_value**);
        int flags;
    } functions[] = {{"upper", 1, upperFunction, resultSubtype},
                     {"like", 2, likeFunction, SQLITE_SUBTYPE},
                     {"like", 3, likeFunction, SQLITE_SUBTYPE}};
    // SQLite picks the variant of the database's encoding: the UTF-8 one reads texts in place,
    // the UTF-16 one has them converted.
    for (const auto& f : functions) {
        for (const int encoding : {SQLITE_UTF8, SQLITE_UTF16}) {
            void* userData = encoding == SQLITE_UTF8 ? const_cast<bool*>(&utf8Database) : nullptr;
            check(handle,
                  sqlite3_create_function_v2(handle, f.name, f.arguments,
                                             encoding | f.flags | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                             userData, f.function, nullptr, nullptr, nullptr));
        }
    }
}

LikeMatcher::LikeMatcher(std::string_view pattern)
    : m_pattern(std::make_unique<LikePattern>(pattern, std::string_view(), false, 0)) {}

LikeMatcher::~LikeMatcher() = default;

bool LikeMatcher::matches(std::string_view text, bool inSearchForm) const {
    return m_pattern->matches(text, inSearchForm);
}

const std::string* LikeMatcher::longestPiece() const {
    return m_pattern->longestPiece();
}

std::string searchForm(std::string_view utf8) {
    std::string form(2 * utf8.size(), '\0');
    auto* const formStart = reinterpret_cast<unsigned char*>(form.data());
    const unsigned char* const formEnd =
        writeSearchForm(bytesOf(utf8), bytesOf(utf8) + utf8.size(), formStart);
    form.resize(static_cast<std::size_t>(formEnd - formStart));
    return form;
}

} // namespace SqlFunctions
