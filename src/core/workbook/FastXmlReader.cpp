/*
 * Turns XML bytes into start, end and text tokens in one forward pass, with names, raw values and
 * text as views into the window between m_p and m_end. next() keeps enough of the document ahead,
 * lets readToken choose a reader by the first bytes, and repeats a token that ran past the window.
 * scanContent checks content while finding its end, and decode resolves it later, relying on that
 * check. m_open, m_openNames and m_prefixes are copies, because open elements outlast the window's
 * bytes. Once a failure is the document's own, each later token is Done.
 */
#include "FastXmlReader.h"

#include <array>
#include <cstring>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Byte classes: names (ASCII only here), and plain content that needs no closer look.
enum : unsigned char { nameStart = 1, nameChar = 2, plain = 4 };

// Bytes from 128 up keep class 0, so a non-ASCII name is refused and non-ASCII content leaves
// scanContent's fast loop for the UTF-8 check. A colon is a name character but cannot start a
// name.
constexpr std::array<unsigned char, 256> byteClasses = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 128; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (letter)
            classes[c] |= nameStart | nameChar;
        if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':')
            classes[c] |= nameChar;
        if ((c >= 0x20 || c == '\t' || c == '\n' || c == '\r') && c != '<' && c != '&' && c != '>' &&
            c != '"' && c != '\'')
            classes[c] |= plain;
    }
    return classes;
}();

bool isNameStart(char c) {
    // The cast matters where char is signed: a byte such as 0xD0 would otherwise be a negative
    // index.
    return byteClasses[static_cast<unsigned char>(c)] & nameStart;
}

bool isNameChar(char c) {
    return byteClasses[static_cast<unsigned char>(c)] & nameChar;
}

// Zero is not among these characters, which lets referenced() return 0 for "no character".
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// xmlns="..." or xmlns:prefix="...".
bool declaresNamespace(std::string_view name) {
    return name.size() >= 5 && name[0] == 'x' && name.substr(0, 5) == "xmlns" &&
           (name.size() == 5 || name[5] == ':');
}

std::string_view localName(std::string_view qualifiedName) {
    const size_t colon = qualifiedName.find(':');
    return colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1);
}

void appendUtf8(std::string& out, char32_t c) {
    // Example: U+041F is below 0x800, so it becomes 0xC0 | 0x10 and 0x80 | 0x1F, the bytes D0 9F.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character of a reference's body ("amp", "#1055", "#x41F"); 0 when it is none.
char32_t referenced(std::string_view body) {
    if (body == "amp")
        return '&';
    if (body == "lt")
        return '<';
    if (body == "gt")
        return '>';
    if (body == "quot")
        return '"';
    if (body == "apos")
        return '\'';
    if (body.size() < 2 || body[0] != '#')
        return 0;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Seven digits are at most 16^7 - 1, so the sum below cannot overflow 32 bits before isXmlChar
    // judges it. A longer run is refused even if it is only leading zeros.
    if (digits.empty() || digits.size() > 7)
        return 0;
    char32_t value = 0;
    for (char d : digits) {
        int digit;
        if (d >= '0' && d <= '9')
            digit = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            digit = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            digit = d - 'A' + 10;
        else
            return 0;
        // Example: "#x41F" runs through 4, 65 and 1055, the same character as "#1055".
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    return isXmlChar(value) ? value : 0;
}

} // namespace

// m_eof keeps its default of true here, so refill() is never called and the whole document is the
// window.
FastXmlReader::FastXmlReader(const QByteArray& bytes)
    : m_bytes(bytes), m_p(m_bytes.constData()), m_end(m_p + m_bytes.size()) {
    start();
}

FastXmlReader::FastXmlReader(QIODevice& device)
    : m_bytes(static_cast<qsizetype>(4 * lookahead), Qt::Uninitialized), m_device(&device), m_eof(false),
      m_p(m_bytes.constData()), m_end(m_p) {
    // The window starts empty; it is filled first so that start() can see a byte order mark and
    // the declaration.
    while (!m_eof && static_cast<size_t>(m_end - m_p) < lookahead)
        refill();
    start();
}

void FastXmlReader::start() {
    if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
        m_p += 3;
    // The declaration whole in the window.
    if (m_end - m_p >= 5 && std::memcmp(m_p, "<?xml", 5) == 0) {
        // The view is built anew on each pass, since refill() may move the bytes and m_p with
        // them.
        while (!m_eof &&
               std::string_view(m_p, static_cast<size_t>(m_end - m_p)).find("?>") == std::string_view::npos)
            refill();
    }
    if (!readDeclaration())
        m_failed = true;
}

void FastXmlReader::refill() {
    char* window = m_bytes.data();
    const qsizetype size = m_bytes.size();
    // The first window is 262,144 bytes, so bytes are moved only when fewer than 65,536 are free
    // after m_end. Otherwise m_p stays where it is and new bytes are simply added behind.
    if ((window + size) - m_end < size / 4) {
        // Little room after the window's bytes: they move to its front, and a window more than
        // half full of them grows.
        const auto kept = static_cast<qsizetype>(m_end - m_p);
        // This comes before the resize, which keeps bytes by their position and may move the
        // buffer. memmove is needed because the old and new places can overlap.
        if (m_p != window && kept > 0)
            std::memmove(window, m_p, static_cast<size_t>(kept));
        // A token that fills the window is more than half of it, so repeated refills make room for
        // a token of any length: 262,144 bytes become 524,288, and so on.
        if (kept > size / 2) {
            m_bytes.resize(size * 2);
            window = m_bytes.data();
        }
        m_p = window;
        m_end = window + kept;
    }
    // As much as fits, also from a device that gives a little at a time.
    qsizetype filled = m_end - window;
    while (filled < m_bytes.size()) {
        const qint64 read = m_device->read(window + filled, m_bytes.size() - filled);
        // An error counts as the end too. A document cut off inside its root then fails in
        // readToken, because elements are still open.
        if (read <= 0) {
            m_eof = true;
            break;
        }
        filled += read;
    }
    m_end = window + filled;
}

bool FastXmlReader::tokenEnds(const char* start) const {
    const auto length = static_cast<size_t>(m_end - start);
    if (length == 0)
        return false;
    // Text is known to be complete only when the '<' after it is in the window.
    if (*start != '<')
        return std::memchr(start, '<', length) != nullptr;
    if (length >= 2 && (start[1] == '!' || start[1] == '?'))
        return true; // refused whole
    // A '>' inside a quoted value does not end the tag: in <c r="a>b" the tag is still open after
    // the value.
    char quote = 0;
    for (const char* c = start + 1; c < m_end; ++c) {
        if (quote != 0) {
            if (*c == quote)
                quote = 0;
        } else if (*c == '"' || *c == '\'') {
            quote = *c;
        } else if (*c == '>') {
            return true;
        }
    }
    return false;
}

FastXmlReader::Token FastXmlReader::fail() {
    m_failed = true;
    m_token = Token::Done;
    return m_token;
}

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>, each part as plain as that.
bool FastXmlReader::readDeclaration() {
    // Without white space after "<?xml" this is no declaration, for example <?xml-stylesheet. It
    // is left in place, and readToken then refuses it as a processing instruction.
    if (m_end - m_p < 6 || std::memcmp(m_p, "<?xml", 5) != 0 || !isSpace(m_p[5]))
        return true;
    const std::string_view rest(m_p, static_cast<size_t>(m_end - m_p));
    const size_t close = rest.find("?>");
    if (close == std::string_view::npos)
        return false;
    std::string_view body = rest.substr(5, close - 5);
    const char* const names[] = {"version", "encoding", "standalone"};
    int next = 0;
    for (;;) {
        size_t at = 0;
        while (at < body.size() && isSpace(body[at]))
            ++at;
        body.remove_prefix(at);
        if (body.empty())
            break;
        // Each part needs white space before it, the first one included; the body starts right
        // after "<?xml", so that space is still there.
        if (at == 0)
            return false;
        const size_t equals = body.find('=');
        if (equals == std::string_view::npos || equals + 1 >= body.size())
            return false;
        const std::string_view name = body.substr(0, equals);
        const char quote = body[equals + 1];
        if (quote != '"' && quote != '\'')
            return false;
        const size_t end = body.find(quote, equals + 2);
        if (end == std::string_view::npos)
            return false;
        const std::string_view value = body.substr(equals + 2, end - equals - 2);
        body.remove_prefix(end + 1);
        if (next == 0 && name != "version")
            return false;
        // The parts must come in this order, but encoding may be left out: with next at 1,
        // "standalone" moves it to 2. An unknown, repeated or misplaced name runs it to 3 and is
        // refused.
        while (next < 3 && name != names[next])
            ++next;
        if (next == 3 || (next == 0 && value != "1.0") ||
            (next == 1 && value != "UTF-8" && value != "utf-8") ||
            (next == 2 && value != "yes" && value != "no"))
            return false;
        ++next;
    }
    if (next == 0)
        return false; // the version is required
    m_p += close + 2;
    return true;
}

FastXmlReader::Token FastXmlReader::next() {
    if (m_failed || m_done)
        return m_token = Token::Done;
    // A self-closed element gets its end token here, without reading any input, so callers see the
    // same Start and End as for <a></a>.
    if (m_pendingEnd) {
        m_pendingEnd = false;
        const Open& open = m_open.back();
        // The name is copied before m_openNames is cut and the entry popped, since openName() is a
        // view into the first and `open` refers to the second. m_name then views the copy.
        m_endName.assign(openName(open));
        m_name = localName(m_endName);
        m_prefixes.resize(open.prefixes);
        m_openNames.resize(open.nameAt);
        m_open.pop_back();
        return m_token = Token::End;
    }
    // A refill may move or reallocate the window, so the last token's attributes and text must be
    // used or copied before next() is called again.
    if (!m_eof && static_cast<size_t>(m_end - m_p) < lookahead)
        refill();
    // A token that runs past the window fails where the window ends: it is read again, from its
    // start, with more of the document.
    for (;;) {
        const char* start = m_p;
        // readStartTag may add prefixes before it fails. m_open and m_openNames need no such note,
        // as they change only after a tag's last check.
        const size_t prefixes = m_prefixes.size();
        const Token token = readToken();
        // A failure stands if there is nothing more to read or if the whole token was already in
        // view. Otherwise the window may have cut the token short.
        if (!m_failed || m_eof || tokenEnds(start))
            return token;
        m_failed = false;
        m_pendingEnd = false;
        m_p = start;
        m_prefixes.resize(prefixes);
        refill();
    }
}

FastXmlReader::Token FastXmlReader::readToken() {
    if (m_p == m_end) {
        // Input may end only after a root element has been seen and every element closed.
        if (!m_open.empty() || !m_rootSeen)
            return fail();
        m_done = true;
        return m_token = Token::Done;
    }
    if (*m_p == '<') {
        if (m_end - m_p < 2 || m_p[1] == '!' || m_p[1] == '?')
            return fail(); // comments, CDATA, DOCTYPE, processing instructions: not handled here
        return m_p[1] == '/' ? readEndTag() : readStartTag();
    }
    return readText();
}

bool FastXmlReader::readName(std::string_view& name, bool& prefixed) {
    const char* start = m_p;
    if (m_p == m_end || !isNameStart(*m_p))
        return false;
    ++m_p;
    prefixed = false;
    // A name cut by the window's end comes back short, but the callers then find m_p at m_end and
    // fail, so next() reads the tag again.
    while (m_p < m_end && isNameChar(*m_p)) {
        prefixed |= *m_p == ':';
        ++m_p;
    }
    name = std::string_view(start, static_cast<size_t>(m_p - start));
    return true;
}

bool FastXmlReader::prefixDeclared(std::string_view qualifiedName) const {
    const size_t colon = qualifiedName.find(':');
    if (colon == std::string_view::npos)
        return true;
    // Refuses ":a", "a:" and "a:b:c"; a qualified name has one colon with something on both sides.
    if (colon == 0 || colon + 1 == qualifiedName.size() ||
        qualifiedName.find(':', colon + 1) != std::string_view::npos)
        return false;
    const std::string_view prefix = qualifiedName.substr(0, colon);
    if (prefix == "xml")
        return true;
    // The list holds the prefixes of all open elements and, during a start tag, those the tag
    // itself declares.
    for (const std::string& declared : m_prefixes) {
        if (declared == prefix)
            return true;
    }
    return false;
}

FastXmlReader::Token FastXmlReader::readStartTag() {
    if (m_rootSeen && m_open.empty())
        return fail(); // a second root element
    if (m_open.size() >= maxDepth)
        return fail();
    ++m_p;
    std::string_view name;
    bool prefixedName = false;
    if (!readName(name, prefixedName))
        return fail();
    m_attributes.clear();
    bool prefixedAttributes = false;
    const size_t prefixesBefore = m_prefixes.size();
    for (;;) {
        // If m_p has not moved past this point, no white space came before the attribute, and
        // a="1"b="2" is refused below.
        const char* before = m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        if (m_p == m_end)
            return fail();
        if (*m_p == '>') {
            ++m_p;
            break;
        }
        if (*m_p == '/') {
            if (m_end - m_p < 2 || m_p[1] != '>')
                return fail();
            m_p += 2;
            // The element is still pushed onto m_open like any other; the next call to next()
            // takes it off again.
            m_pendingEnd = true;
            break;
        }
        std::string_view attribute;
        bool prefixed = false;
        if (m_p == before || !readName(attribute, prefixed))
            return fail();
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        if (m_p == m_end || *m_p != '=')
            return fail();
        ++m_p;
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        if (m_p == m_end || (*m_p != '"' && *m_p != '\''))
            return fail();
        const char quote = *m_p++;
        const char* value = m_p;
        const char* close = scanContent(value, quote, true);
        if (!close)
            return fail();
        m_p = close + 1;
        // Attributes are compared by qualified name; XML allows each one once in a tag.
        for (const Attribute& other : m_attributes) {
            if (same(other.name, attribute))
                return fail();
        }
        const std::string_view raw(value, static_cast<size_t>(close - value));
        m_attributes.push_back({attribute, raw});
        if (!prefixed)
            continue;
        prefixedAttributes = true;
        if (attribute.substr(0, 6) == "xmlns:") {
            const std::string_view prefix = attribute.substr(6);
            if (raw.empty() || prefix.empty() || prefix == "xml" || prefix == "xmlns" ||
                prefix.find(':') != std::string_view::npos)
                return fail();
            // Stored as its own string, because a prefix stays in force for the element's
            // children, long after these bytes may have moved.
            m_prefixes.emplace_back(prefix);
        }
    }
    // Checked only after all attributes are read, since the tag may declare its own prefix, as in
    // <x:row xmlns:x="u">.
    if (prefixedName && !prefixDeclared(name))
        return fail();
    for (size_t i = 0; prefixedAttributes && i < m_attributes.size(); ++i) {
        const std::string_view a = m_attributes[i].name;
        if (declaresNamespace(a))
            continue;
        if (!prefixDeclared(a))
            return fail();
        // Two prefixes may name one namespace: leave such elements to the full parser.
        if (a.find(':') != std::string_view::npos) {
            for (size_t k = i + 1; k < m_attributes.size(); ++k) {
                if (localName(m_attributes[k].name) == localName(a))
                    return fail();
            }
        }
    }
    // The entry is pushed before the name is appended, so nameAt is where the name will begin.
    // With worksheet open (0, length 9), sheetData gets 9 and a row inside it gets 18.
    m_open.push_back({m_openNames.size(), name.size(), prefixesBefore});
    m_openNames.append(name);
    m_rootSeen = true;
    m_name = prefixedName ? localName(name) : name;
    return m_token = Token::Start;
}

FastXmlReader::Token FastXmlReader::readEndTag() {
    m_p += 2;
    std::string_view name;
    bool prefixed = false;
    if (!readName(name, prefixed))
        return fail();
    while (m_p < m_end && isSpace(*m_p))
        ++m_p;
    // The whole qualified name must match the innermost open element, prefix included.
    if (m_p == m_end || *m_p != '>' || m_open.empty() || !same(openName(m_open.back()), name))
        return fail();
    ++m_p;
    m_name = prefixed ? localName(name) : name;
    // Cutting back to the counts noted at the start tag drops the prefixes this element declared,
    // and its name.
    m_prefixes.resize(m_open.back().prefixes);
    m_openNames.resize(m_open.back().nameAt);
    m_open.pop_back();
    return m_token = Token::End;
}

FastXmlReader::Token FastXmlReader::readText() {
    const char* start = m_p;
    const char* stop = scanContent(start, '<', false);
    // Text that reaches the window's end while the device may hold more counts as a failure, so
    // next() reads it again with more bytes. Text between two tags therefore arrives as one token.
    if (!stop || (stop == m_end && !m_eof))
        return fail();
    m_p = stop;
    if (m_open.empty()) {
        for (const char* c = start; c < stop; ++c) {
            if (!isSpace(*c))
                return fail(); // text outside the root element
        }
        m_text = std::string_view();
        return m_token = Token::Other; // white space around the root element
    }
    m_text = std::string_view(start, static_cast<size_t>(stop - start));
    return m_token = Token::Other;
}

const char* FastXmlReader::scanContent(const char* from, char stop, bool attribute) const {
    const auto* c = reinterpret_cast<const unsigned char*>(from);
    const auto* end = reinterpret_cast<const unsigned char*>(m_end);
    for (;;) {
        while (c < end && (byteClasses[*c] & plain))
            ++c;
        if (c == end)
            return attribute ? nullptr : m_end; // a value must end with its quote
        const unsigned char u = *c;
        // Tested before the checks below: for text, '<' is the stop and is found here, while in an
        // attribute value it goes on and is refused.
        if (u == static_cast<unsigned char>(stop))
            return reinterpret_cast<const char*>(c);
        if (u < 0x80) {
            // Tab, line feed and carriage return are in the plain class and do not get here; the
            // other control characters do.
            if (u < 0x20 || u == '<')
                return nullptr;
            // The distance from `from` is checked first, so the look back stays within this text.
            if (u == '>' && !attribute && c - reinterpret_cast<const unsigned char*>(from) >= 2 &&
                c[-1] == ']' && c[-2] == ']')
                return nullptr; // "]]>" may not stand in text
            if (u == '&') {
                const unsigned char* semicolon = c + 1;
                // Allows up to ten characters before the semicolon. The longest body referenced()
                // accepts has nine: "#x" and seven digits.
                while (semicolon < end && semicolon - c <= 10 && *semicolon != ';')
                    ++semicolon;
                if (semicolon == end || *semicolon != ';' ||
                    referenced(std::string_view(reinterpret_cast<const char*>(c + 1),
                                                static_cast<size_t>(semicolon - c - 1))) == 0)
                    return nullptr;
                c = semicolon + 1;
                continue;
            }
            ++c; // '>' and quotes
            continue;
        }
        // UTF-8: shortest form, no surrogates, a character XML allows.
        int length;
        char32_t code;
        // C0 and C1 could only begin an overlong two-byte form, so leaving them out spares length
        // 2 a minimum check below. Bytes from F5 up would lead past U+10FFFF.
        if (u >= 0xC2 && u <= 0xDF) {
            length = 2;
            code = u & 0x1F;
        } else if (u >= 0xE0 && u <= 0xEF) {
            length = 3;
            code = u & 0x0F;
        } else if (u >= 0xF0 && u <= 0xF4) {
            length = 4;
            code = u & 0x07;
        } else {
            return nullptr;
        }
        if (end - c < length)
            return nullptr;
        for (int k = 1; k < length; ++k) {
            if ((c[k] & 0xC0) != 0x80)
                return nullptr;
            code = (code << 6) | (c[k] & 0x3F);
        }
        // Example: E0 9F BF gives 0x7FF, which fits in two bytes and is refused; ED A0 80 gives
        // the surrogate 0xD800, which isXmlChar refuses.
        if ((length == 3 && code < 0x800) || (length == 4 && code < 0x10000) || !isXmlChar(code))
            return nullptr;
        c += length;
    }
}

// References resolved; line ends and, in attribute values, white space normalised as XML does.
void FastXmlReader::decode(std::string_view raw, std::string& out, bool attribute, size_t limit) {
    if (out.size() >= limit)
        return;
    // The part that can be kept, when it is plain: nothing to resolve or normalise.
    const std::string_view head = raw.substr(0, limit - out.size());
    bool plainText = true;
    for (const char c : head) {
        if (c == '&' || c == '\r' || (attribute && (c == '\n' || c == '\t'))) {
            plainText = false;
            break;
        }
    }
    if (plainText) {
        out.append(head);
        return;
    }
    // Runs over all of raw, not just head, because decoded text can be shorter than its source:
    // "&amp;" is five bytes and yields one.
    for (size_t i = 0; i < raw.size() && out.size() < limit; ++i) {
        const char c = raw[i];
        if (c == '&') {
            // The semicolon is there and the reference is valid, because scanContent refused the
            // token otherwise. A character from a reference is appended as it is, so "&#10;" in an
            // attribute stays a line feed.
            const size_t semicolon = raw.find(';', i);
            appendUtf8(out, referenced(raw.substr(i + 1, semicolon - i - 1)));
            i = semicolon;
        } else if (c == '\r') {
            out += attribute ? ' ' : '\n';
            // "\r\n" counts as one line end and gives one character.
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
        } else if (attribute && (c == '\n' || c == '\t')) {
            out += ' ';
        } else {
            out += c;
        }
    }
    // A reference can add up to four bytes when only one was left, so the excess is cut off.
    if (out.size() > limit)
        out.resize(limit);
}

// Valid only while the start tag is the current token, as the raw values are views into the
// window. It decodes anew on each call, and an absent attribute gives the same "" as an empty one.
std::string FastXmlReader::attribute(std::string_view qualifiedName) const {
    for (const Attribute& a : m_attributes) {
        if (same(a.name, qualifiedName)) {
            std::string value;
            decode(a.raw, value, true);
            return value;
        }
    }
    return std::string();
}

// The caller must read each child to its end (skipElement, elementText or its own loop) before
// calling again; otherwise the child's end tag is taken for the parent's and the loop stops early.
bool FastXmlReader::nextChildElement() {
    for (;;) {
        switch (next()) {
        case Token::Start:
            return true;
        case Token::End:
        case Token::Done:
            return false;
        case Token::Other:
            break;
        }
    }
}

// The result refers to m_buffer, which the next call overwrites. Past the limit the element is
// still read to its end, so the reader's position does not depend on the limit.
const std::string& FastXmlReader::elementText(size_t limit) {
    m_buffer.clear();
    if (m_token != Token::Start)
        return m_buffer;
    for (;;) {
        switch (next()) {
        case Token::Other:
            decode(m_text, m_buffer, false, limit);
            break;
        case Token::Start:
            // Consumes the child with its end tag, so the End seen in this loop is the element's
            // own: <si>a<b>x</b>c</si> gives "ac".
            skipElement();
            break;
        case Token::End:
        case Token::Done:
            return m_buffer;
        }
    }
}

// The start tag must be the token just read, since counting begins at depth 1. A self-closed
// element ends at once through its pending End.
void FastXmlReader::skipElement() {
    skipToEndOfElement(*this);
}
