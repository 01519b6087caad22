#pragma once

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

class QIODevice;

// A pull reader for the UTF-8 XML that spreadsheet programs write, several times faster than
// QXmlStreamReader. It is strict and small on purpose: anything it does not fully handle
// (DOCTYPE, CDATA, comments, processing instructions, other encodings, non-ASCII names, carriage
// returns and tabs that XML would normalise) or anything not well-formed makes it fail, and the
// caller reads the part with QXmlStreamReader instead, which then decides. Its methods behave as
// QXmlStreamReader's of the same purpose (readNextStartElement, readElementText with
// SkipChildElements, skipCurrentElement), so the same parsing code runs on both. It reads a
// document held in memory, or one read from a device a block at a time: then it holds a window of
// the document as long as its longest token, and a device that fails ends the document there.
class FastXmlReader {
public:
    enum class Token { Start, End, Other, Done };

    // The deepest nest of elements either reader takes: far beyond any real part (a sheet's
    // inline rich text is seven deep), and it bounds the memory a nest of open tags can claim.
    static constexpr size_t maxDepth = 256;

    explicit FastXmlReader(const QByteArray& bytes);
    explicit FastXmlReader(QIODevice& device);

    Token next();
    bool atEnd() const { return m_done || m_failed; }
    bool failed() const { return m_failed; }

    // The current element's local name.
    bool isNamed(std::string_view localName) const { return same(m_name, localName); }
    // The decoded value of the current start element's attribute of this qualified name ("" when
    // absent).
    std::string attribute(std::string_view qualifiedName) const;

    bool nextChildElement();
    // The text directly inside the current element, child elements skipped, of which the first
    // `limit` bytes are kept; ends on its end tag.
    const std::string& elementText(size_t limit = std::string::npos);
    void skipElement();

private:
    struct Attribute {
        std::string_view name;
        std::string_view raw; // entities not yet resolved
    };
    struct Open {
        size_t nameAt; // in m_openNames
        size_t nameLength;
        size_t prefixes; // declared prefixes before this element
    };

    // The window of a document read from a device holds at least this much ahead of the token
    // being read, or the rest of the document.
    static constexpr size_t lookahead = 64 * 1024;

    void start();
    Token fail();
    Token readToken();
    // Whether the token from `start` ends within the window (a failure then is the document's).
    bool tokenEnds(const char* start) const;
    // Moves what is left of the window to its front and reads more after it, growing the window
    // when it is more than half full; at the end of the device `m_eof`.
    void refill();
    std::string_view openName(const Open& open) const {
        return std::string_view(m_openNames).substr(open.nameAt, open.nameLength);
    }
    bool readDeclaration();
    Token readStartTag();
    Token readEndTag();
    Token readText();
    bool readName(std::string_view& name, bool& prefixed);
    // Equality of short names without a library call.
    static bool same(std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }
    bool prefixDeclared(std::string_view qualifiedName) const;
    // Scans text or an attribute value up to `stop` ('<', or the value's quote), checking its
    // characters and references; the position of `stop` (the end of input for text), or null
    // when the content is not XML this reader handles.
    const char* scanContent(const char* from, char stop, bool attribute) const;
    // Appends to `out` up to `limit` bytes in all.
    static void decode(std::string_view raw, std::string& out, bool attribute,
                       size_t limit = std::string::npos);

    QByteArray m_bytes; // the document, or the window of it
    QIODevice* m_device = nullptr;
    bool m_eof = true; // nothing more to read than what is in m_bytes
    const char* m_p;
    const char* m_end;
    std::vector<Open> m_open;
    std::string m_openNames; // the names of the open elements, end to end
    std::string m_endName;   // the name of a self-closed element, at its end token
    std::vector<std::string> m_prefixes;
    std::vector<Attribute> m_attributes;
    std::string_view m_name;
    std::string_view m_text;
    std::string m_buffer;
    bool m_pendingEnd = false;
    bool m_rootSeen = false;
    bool m_done = false;
    bool m_failed = false;
    Token m_token = Token::Other;
};

// Reads on past the end of the element whose start tag `reader` just read, children included;
// for either reader.
template <typename Reader>
void skipToEndOfElement(Reader& reader) {
    using Token = FastXmlReader::Token;
    for (int depth = 1; depth > 0;) {
        switch (reader.next()) {
        case Token::Start:
            ++depth;
            break;
        case Token::End:
            --depth;
            break;
        case Token::Done:
            return;
        case Token::Other:
            break;
        }
    }
}
