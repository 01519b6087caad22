#pragma once

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

// A pull reader for the UTF-8 XML that spreadsheet programs write, several times faster than
// QXmlStreamReader. It is strict and small on purpose: anything it does not fully handle
// (DOCTYPE, CDATA, comments, processing instructions, other encodings, non-ASCII names, carriage
// returns and tabs that XML would normalise) or anything not well-formed makes it fail, and the
// caller reads the part with QXmlStreamReader instead, which then decides. Its methods behave as
// QXmlStreamReader's of the same purpose (readNextStartElement, readElementText with
// SkipChildElements, skipCurrentElement), so the same parsing code runs on both.
class FastXmlReader {
public:
    enum class Token { Start, End, Other, Done };

    // The deepest nest of elements either reader takes: far beyond any real part (a sheet's
    // inline rich text is seven deep), and it bounds the memory a nest of open tags can claim.
    static constexpr size_t maxDepth = 256;

    explicit FastXmlReader(const QByteArray& bytes);

    Token next();
    bool atEnd() const { return m_done || m_failed; }
    bool failed() const { return m_failed; }

    // The current element's local name.
    bool isNamed(std::string_view localName) const { return same(m_name, localName); }
    // The decoded value of the current start element's attribute of this qualified name ("" when
    // absent).
    std::string attribute(std::string_view qualifiedName) const;

    bool nextChildElement();
    // The text directly inside the current element, child elements skipped; ends on its end tag.
    const std::string& elementText();
    void skipElement();

private:
    struct Attribute {
        std::string_view name;
        std::string_view raw; // entities not yet resolved
    };
    struct Open {
        std::string_view name;
        size_t prefixes; // declared prefixes before this element
    };

    Token fail();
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
    static void decode(std::string_view raw, std::string& out, bool attribute);

    QByteArray m_bytes;
    const char* m_p;
    const char* m_end;
    std::vector<Open> m_open;
    std::vector<std::string_view> m_prefixes;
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
