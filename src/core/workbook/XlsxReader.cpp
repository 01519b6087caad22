#include "XlsxReader.h"

#include "WorkbookError.h"
#include "XlsxPackage.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace XlsxReader {

namespace {

struct Relationship {
    QString id;
    QString type;
    QString target; // part name, resolved
};

QString damaged(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» повреждён: часть «%2» не читается.").arg(fileName, partName);
}

QString noSheet(const QString& fileName) {
    return QStringLiteral("В файле «%1» нет листа с данными.").arg(fileName);
}

void checkXml(const QXmlStreamReader& xml, const QString& fileName, const QString& partName) {
    if (xml.hasError())
        throw WorkbookError(QStringLiteral("Файл «%1» повреждён: ошибка в части «%2», строка %3.")
                                .arg(fileName, partName)
                                .arg(xml.lineNumber()));
}

// "xl/worksheets/sheet1.xml" → "xl/worksheets/".
QString folderOf(const QString& partName) {
    return partName.left(partName.lastIndexOf(u'/') + 1);
}

// A relationship target as a part name: relative to the folder of its source part, or absolute
// from the package root when it starts with "/".
QString resolveTarget(const QString& sourceFolder, const QString& target) {
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path.replace(u'\\', u'/');
    path = path.startsWith(u'/') ? path.mid(1) : sourceFolder + path;
    QStringList parts;
    for (const QString& segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << segment;
    }
    return parts.join(u'/');
}

QList<Relationship> parseRelationships(const QByteArray& bytes, const QString& sourceFolder,
                                       const QString& fileName, const QString& partName) {
    QList<Relationship> relationships;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"Relationship")
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.value(QLatin1String("TargetMode")) == u"External")
            continue;
        relationships.append(
            {attributes.value(QLatin1String("Id")).toString(),
             attributes.value(QLatin1String("Type")).toString(),
             resolveTarget(sourceFolder, attributes.value(QLatin1String("Target")).toString())});
    }
    checkXml(xml, fileName, partName);
    return relationships;
}

const Relationship* findByType(const QList<Relationship>& relationships, QStringView typeSuffix) {
    for (const Relationship& relationship : relationships) {
        if (relationship.type.endsWith(typeSuffix))
            return &relationship;
    }
    return nullptr;
}

// The relationship ids of the workbook's sheets, in workbook order.
QStringList sheetIds(const QByteArray& bytes, const QString& fileName, const QString& partName) {
    QStringList ids;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"sheet")
            continue;
        // r:id, in the transitional or the strict relationships namespace.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty()) {
                ids << attribute.value().toString();
                break;
            }
        }
    }
    checkXml(xml, fileName, partName);
    return ids;
}

int hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// Strings escape characters XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_x).
QString decodeEscapes(const QString& text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int digit = hexDigit(text.at(i + k));
                hex = digit >= 0;
                code = code * 16 + digit;
            }
            if (hex) {
                decoded += QChar(static_cast<char16_t>(code));
                i += 6;
                continue;
            }
        }
        decoded += text.at(i);
    }
    return decoded;
}

// The text of a string item (<si> or <is>): plain <t>, or the <t> of its rich-text runs; the
// phonetic hints (<rPh>) are no part of the text.
QString readStringItem(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText(QXmlStreamReader::SkipChildElements);
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return decodeEscapes(text);
}

// "B12" → column 1, row 12. False for anything else.
bool parseReference(QStringView ref, int& column, int& row) {
    qsizetype i = 0;
    long long col = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = QChar::toUpper(ref.at(i).unicode());
        if (c < u'A' || c > u'Z')
            break;
        col = col * 26 + (c - u'A' + 1);
        if (col > maxColumns)
            return false;
    }
    if (i == 0 || i == ref.size())
        return false;
    long long number = 0;
    for (; i < ref.size(); ++i) {
        const char16_t c = ref.at(i).unicode();
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c - u'0');
        if (number > maxRows)
            return false;
    }
    if (number < 1)
        return false;
    column = static_cast<int>(col - 1);
    row = static_cast<int>(number);
    return true;
}

bool parseNumber(QStringView text, double& value) {
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, value);
    return begin != end && error == std::errc() && last == end && std::isfinite(value);
}

class SheetParser {
public:
    SheetParser(const QByteArray& bytes, const QStringList& sharedStrings, const QString& fileName,
                const QString& partName)
        : m_xml(bytes), m_shared(sharedStrings), m_fileName(fileName), m_partName(partName) {}

    XlsxSheet parse() {
        bool inData = false;
        while (!m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (m_xml.name() == u"sheetData")
                    inData = true;
                else if (inData && m_xml.name() == u"row")
                    startRow();
                else if (inData && m_xml.name() == u"c")
                    readCell();
            } else if (token == QXmlStreamReader::EndElement && m_xml.name() == u"sheetData") {
                inData = false;
            }
        }
        checkXml(m_xml, m_fileName, m_partName);
        flushRow();
        if (m_unordered)
            normalise();
        return std::move(m_sheet);
    }

private:
    [[noreturn]] void fail() const { throw WorkbookError(damaged(m_fileName, m_partName)); }

    void startRow() {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView number = attributes.value(QLatin1String("r"));
        if (number.isEmpty()) {
            ++m_rowNumber;
        } else {
            bool ok = false;
            m_rowNumber = number.toInt(&ok);
            if (!ok)
                fail();
        }
        if (m_rowNumber < 1 || m_rowNumber > maxRows)
            fail();
        m_column = -1;
    }

    void readCell() {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QStringView reference = attributes.value(QLatin1String("r"));
        int column = m_column + 1;
        int row = m_rowNumber;
        if (!reference.isEmpty() && !parseReference(reference, column, row))
            fail();
        if (row < 1 || column >= maxColumns)
            fail();
        m_column = column;
        const QString type = attributes.value(QLatin1String("t")).toString();

        QString value;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"v") {
                value = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
                hasValue = true;
            } else if (m_xml.name() == u"is") {
                inlineText = readStringItem(m_xml);
                hasInline = true;
            } else {
                m_xml.skipCurrentElement(); // formula text, extensions
            }
        }
        if (m_xml.hasError())
            return;

        m_sheet.rowCount = std::max(m_sheet.rowCount, row);
        m_sheet.columnCount = std::max(m_sheet.columnCount, column + 1);

        XlsxCell cell;
        cell.column = column;
        if (type == u"s") {
            if (!hasValue)
                return;
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= m_shared.size())
                fail();
            cell.string = m_shared.at(index);
        } else if (type == u"inlineStr") {
            cell.string = hasInline ? inlineText : value;
        } else if (type == u"b") {
            const QString flag = value.trimmed();
            if (!hasValue)
                return;
            if (flag != u"0" && flag != u"1" && flag != u"true" && flag != u"false")
                fail();
            cell.kind = XlsxCell::Kind::Boolean;
            cell.number = (flag == u"1" || flag == u"true") ? 1 : 0;
        } else if (type == u"e") {
            if (!hasValue)
                return;
            cell.kind = XlsxCell::Kind::Error;
            cell.string = value;
        } else if (type.isEmpty() || type == u"n") {
            if (!hasValue || value.trimmed().isEmpty())
                return;
            cell.kind = XlsxCell::Kind::Number;
            if (!parseNumber(value, cell.number))
                fail();
        } else {
            // "str" (a formula's text result), "d" (an ISO date) and anything newer: the stored text.
            cell.string = decodeEscapes(value);
        }
        if (cell.kind == XlsxCell::Kind::Text && cell.string.isEmpty())
            return;
        addCell(row, std::move(cell));
    }

    void addCell(int row, XlsxCell&& cell) {
        if (m_current.cells.isEmpty() || row != m_current.number) {
            flushRow();
            m_current.number = row;
        } else if (cell.column <= m_current.cells.constLast().column) {
            m_unordered = true;
        }
        m_current.cells.append(std::move(cell));
    }

    void flushRow() {
        if (m_current.cells.isEmpty())
            return;
        if (!m_sheet.rows.isEmpty() && m_current.number <= m_sheet.rows.constLast().number)
            m_unordered = true;
        m_sheet.rows.append(std::move(m_current));
        m_current = XlsxRow();
        if (m_sheet.rows.size() > rowCap)
            throw WorkbookError(QStringLiteral("В файле «%1» больше %2 строк: такой лист не читается.")
                                    .arg(m_fileName)
                                    .arg(rowCap));
    }

    // Rows and cells written out of order: sorted, and a cell written twice keeps its last value.
    void normalise() {
        auto& rows = m_sheet.rows;
        std::stable_sort(rows.begin(), rows.end(),
                         [](const XlsxRow& a, const XlsxRow& b) { return a.number < b.number; });
        QList<XlsxRow> merged;
        for (XlsxRow& row : rows) {
            if (!merged.isEmpty() && merged.constLast().number == row.number)
                merged.last().cells.append(std::move(row.cells));
            else
                merged.append(std::move(row));
        }
        for (XlsxRow& row : merged) {
            std::stable_sort(row.cells.begin(), row.cells.end(),
                             [](const XlsxCell& a, const XlsxCell& b) { return a.column < b.column; });
            QList<XlsxCell> unique;
            for (XlsxCell& cell : row.cells) {
                if (!unique.isEmpty() && unique.constLast().column == cell.column)
                    unique.last() = std::move(cell);
                else
                    unique.append(std::move(cell));
            }
            row.cells = std::move(unique);
        }
        rows = std::move(merged);
        if (rows.size() > rowCap)
            throw WorkbookError(QStringLiteral("В файле «%1» больше %2 строк: такой лист не читается.")
                                    .arg(m_fileName)
                                    .arg(rowCap));
    }

    QXmlStreamReader m_xml;
    const QStringList& m_shared;
    QString m_fileName;
    QString m_partName;
    XlsxSheet m_sheet;
    XlsxRow m_current;
    int m_rowNumber = 0;
    int m_column = -1;
    bool m_unordered = false;
};

} // namespace

QStringList parseSharedStrings(const QByteArray& bytes, const QString& fileName, const QString& partName) {
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << readStringItem(xml);
    }
    checkXml(xml, fileName, partName);
    return strings;
}

XlsxSheet parseSheet(const QByteArray& bytes, const QStringList& sharedStrings, const QString& fileName,
                     const QString& partName) {
    return SheetParser(bytes, sharedStrings, fileName, partName).parse();
}

XlsxSheet readFirstSheet(const QByteArray& bytes, const QString& fileName) {
    const XlsxPackage package(bytes, fileName);

    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QString packageRels = QStringLiteral("_rels/.rels");
    if (package.contains(packageRels)) {
        const QList<Relationship> root =
            parseRelationships(package.part(packageRels), QString(), fileName, packageRels);
        if (const Relationship* document = findByType(root, u"/officeDocument"))
            workbookPart = document->target;
    }
    if (!package.contains(workbookPart))
        throw WorkbookError(QStringLiteral("Файл «%1» не является книгой Excel (.xlsx).").arg(fileName));

    const QString folder = folderOf(workbookPart);
    const QString workbookRels =
        folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + QStringLiteral(".rels");
    if (!package.contains(workbookRels))
        throw WorkbookError(noSheet(fileName));
    const QList<Relationship> relationships =
        parseRelationships(package.part(workbookRels), folder, fileName, workbookRels);

    // The first sheet in workbook order that is a worksheet (not a chart sheet).
    QString sheetPart;
    const QStringList ids = sheetIds(package.part(workbookPart), fileName, workbookPart);
    for (const QString& id : ids) {
        const auto found = std::find_if(relationships.begin(), relationships.end(),
                                        [&](const Relationship& r) { return r.id == id; });
        if (found != relationships.end() && found->type.endsWith(u"/worksheet")) {
            sheetPart = found->target;
            break;
        }
    }
    if (sheetPart.isEmpty())
        throw WorkbookError(noSheet(fileName));
    if (!package.contains(sheetPart))
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет листа «%2».").arg(fileName, sheetPart));

    QStringList sharedStrings;
    if (const Relationship* strings = findByType(relationships, u"/sharedStrings")) {
        if (package.contains(strings->target))
            sharedStrings = parseSharedStrings(package.part(strings->target), fileName, strings->target);
    }
    return parseSheet(package.part(sheetPart), sharedStrings, fileName, sheetPart);
}

} // namespace XlsxReader
