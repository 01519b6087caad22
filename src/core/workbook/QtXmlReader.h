#pragma once

#include "FastXmlReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

// QXmlStreamReader with FastXmlReader's interface, so one parsing code serves both: the full
// parser for what the fast one leaves, and the one that names the line of an error. Every token
// passes through next(), which refuses nests deeper than FastXmlReader::maxDepth as the fast
// reader does.
class QtXmlReader {
public:
    using Token = FastXmlReader::Token;

    explicit QtXmlReader(const QByteArray& bytes) { read(m_xml, m_buffer, bytes); }
    explicit QtXmlReader(QIODevice& device) { m_xml.setDevice(&device); }

    Token next() {
        switch (readBounded(m_xml, m_depth)) {
        case QXmlStreamReader::StartElement:
            return Token::Start;
        case QXmlStreamReader::EndElement:
            return Token::End;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return Token::Done;
        default:
            return Token::Other;
        }
    }
    bool atEnd() const { return m_xml.atEnd(); }
    bool failed() const { return m_xml.hasError(); }

    bool isNamed(std::string_view localName) const {
        return m_xml.name() == QLatin1String(localName.data(), static_cast<qsizetype>(localName.size()));
    }
    std::string attribute(std::string_view qualifiedName) const {
        return m_xml.attributes()
            .value(QLatin1String(qualifiedName.data(), static_cast<qsizetype>(qualifiedName.size())))
            .toString()
            .toStdString();
    }
    // As QXmlStreamReader::readNextStartElement.
    bool nextChildElement() {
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
    // As QXmlStreamReader::readElementText(SkipChildElements), of which the first `limit` bytes
    // (UTF-8) are kept: a UTF-16 unit takes one byte at least, so one unit more than that is enough,
    // also when the last one kept is half of a pair.
    const std::string& elementText(size_t limit = std::string::npos) {
        const qsizetype units = limit >= static_cast<size_t>(std::numeric_limits<qsizetype>::max())
                                    ? std::numeric_limits<qsizetype>::max()
                                    : static_cast<qsizetype>(limit) + 1;
        QString text;
        if (m_xml.isStartElement()) {
            for (bool reading = true; reading;) {
                switch (next()) {
                case Token::Other:
                    if ((m_xml.isCharacters() || m_xml.isEntityReference()) && text.size() < units)
                        text += m_xml.text().first(std::min(units - text.size(), m_xml.text().size()));
                    break;
                case Token::Start:
                    skipElement();
                    break;
                case Token::End:
                case Token::Done:
                    reading = false;
                    break;
                }
            }
        }
        m_text = text.toStdString();
        if (m_text.size() > limit)
            m_text.resize(limit);
        return m_text;
    }
    // As QXmlStreamReader::skipCurrentElement.
    void skipElement() {
        if (m_xml.isStartElement())
            skipToEndOfElement(*this);
    }

    // The next token of `xml`, where `depth` counts the open elements: a nest deeper than
    // FastXmlReader::maxDepth is an error of the document, and so is a document type declaration.
    // No spreadsheet program writes one, and the entities declared in it could make the parser
    // expand nothing into nothing for minutes: the part is refused as soon as it is met, before
    // any of them is used.
    static QXmlStreamReader::TokenType readBounded(QXmlStreamReader& xml, size_t& depth) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD) {
            xml.raiseError(documentTypeRefused());
            return QXmlStreamReader::Invalid;
        }
        if (token == QXmlStreamReader::EndElement && depth > 0) {
            --depth;
        } else if (token == QXmlStreamReader::StartElement && ++depth > FastXmlReader::maxDepth) {
            xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(FastXmlReader::maxDepth));
            return QXmlStreamReader::Invalid;
        }
        return token;
    }

    // Whether `xml` stopped at a document type declaration.
    static bool refusedDocumentType(const QXmlStreamReader& xml) {
        return xml.error() == QXmlStreamReader::CustomError && xml.errorString() == documentTypeRefused();
    }

    // Lets `xml` read `bytes` through `buffer`: given the bytes themselves, QXmlStreamReader
    // decodes all of them to UTF-16 at once (200 MB for a part of 100 MB), read from a device it
    // decodes a block at a time.
    static void read(QXmlStreamReader& xml, QBuffer& buffer, const QByteArray& bytes) {
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        xml.setDevice(&buffer);
    }

    const QXmlStreamReader& stream() const { return m_xml; }

private:
    static QString documentTypeRefused() { return QStringLiteral("document type declaration"); }

    QBuffer m_buffer;
    QXmlStreamReader m_xml;
    size_t m_depth = 0;
    std::string m_text;
};
