#pragma once

#include "FastXmlReader.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <string>
#include <string_view>

// QXmlStreamReader with FastXmlReader's interface, so one parsing code serves both: the full
// parser for what the fast one leaves, and the one that names the line of an error.
class QtXmlReader {
public:
    using Token = FastXmlReader::Token;

    explicit QtXmlReader(const QByteArray& bytes) : m_xml(bytes) {}

    Token next() {
        switch (m_xml.readNext()) {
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
    qint64 lineNumber() const { return m_xml.lineNumber(); }

    bool isNamed(std::string_view localName) const {
        return m_xml.name() == QLatin1String(localName.data(), static_cast<qsizetype>(localName.size()));
    }
    std::string attribute(std::string_view qualifiedName) const {
        return m_xml.attributes()
            .value(QLatin1String(qualifiedName.data(), static_cast<qsizetype>(qualifiedName.size())))
            .toString()
            .toStdString();
    }
    bool nextChildElement() { return m_xml.readNextStartElement(); }
    const std::string& elementText() {
        m_text = m_xml.readElementText(QXmlStreamReader::SkipChildElements).toStdString();
        return m_text;
    }
    void skipElement() { m_xml.skipCurrentElement(); }

private:
    QXmlStreamReader m_xml;
    std::string m_text;
};
