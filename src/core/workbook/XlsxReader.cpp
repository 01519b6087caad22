/*
 * Turns an .xlsx package into the rows and cells of its first worksheet. The small parts are read
 * first to follow the relationships from the package root to the workbook and on to the sheet; the
 * shared strings come next, because cells refer to them by position, and the sheet last. Both
 * large parts go through templates that take either XML reader: the fast one tries first, and a
 * WorkbookError during its pass means only that the full parser reads the part again. That second
 * pass decides the result and the message. Faults of the zip stream are an exception and end the
 * read without a second try.
 */
#include "XlsxReader.h"

#include "FastXmlReader.h"
#include "QtXmlReader.h"
#include "ReadMonitor.h"
#include "WorkbookError.h"
#include "XlsxPackage.h"
#include "XlsxPartStream.h"

#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace XlsxReader {

namespace {

// Far more than any workbook has (a few per sheet); bounds the memory of a forged list.
constexpr qsizetype relationshipCap = 100000;

// The bytes of a text that are read to keep its first textCap characters: a character of the
// sheet's text takes at most seven (an escape such as _x000D_), and a cut character at the end of
// these bytes lies beyond the ones kept.
constexpr size_t textByteCap = 7 * (static_cast<size_t>(textCap) + 1);

// One entry of a .rels part that points inside the package. External entries are dropped while
// parsing, so a target can be looked up in the package as it is.
struct Relationship {
    QString id;
    QString type;
    QString target; // part name, resolved
};

// Both names go into one arg() call, which fills the two places in a single pass: a "%2" within
// the file name is not taken for a place to fill.
QString damaged(const QString& fileName, const QString& partName) {
    return QStringLiteral("Файл «%1» повреждён: часть «%2» не читается.").arg(fileName, partName);
}

QString noSheet(const QString& fileName) {
    return QStringLiteral("В файле «%1» нет листа с данными.").arg(fileName);
}

// Returns quietly when the reader has no error. A refused DOCTYPE is asked about first, since it
// too shows as an error and would otherwise get the general message with a line number.
void checkXml(const QXmlStreamReader& xml, const QString& fileName, const QString& partName) {
    if (!xml.hasError())
        return;
    if (QtXmlReader::refusedDocumentType(xml))
        throw WorkbookError(QStringLiteral("Файл «%1» повреждён: в части «%2» есть объявление DOCTYPE, "
                                           "которого в книгах Excel не бывает.")
                                .arg(fileName, partName));
    throw WorkbookError(QStringLiteral("Файл «%1» повреждён: ошибка в части «%2», строка %3.")
                            .arg(fileName, partName)
                            .arg(xml.lineNumber()));
}

// "xl/worksheets/sheet1.xml" → "xl/worksheets/".
QString folderOf(const QString& partName) {
    // Without a slash lastIndexOf gives -1, so left(0) makes the folder empty: a part in the
    // package root has the folder "".
    return partName.left(partName.lastIndexOf(u'/') + 1);
}

// A relationship target as a part name: relative to the folder of its source part, or absolute
// from the package root when it starts with "/".
QString resolveTarget(const QString& sourceFolder, const QString& target) {
    // Decoded before the split, so an escaped slash or dot counts as path syntax. From the folder
    // "xl/", "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and "../xl/styles.xml"
    // gives "xl/styles.xml".
    QString path = QUrl::fromPercentEncoding(target.toUtf8());
    path.replace(u'\\', u'/');
    path = path.startsWith(u'/') ? path.mid(1) : sourceFolder + path;
    QStringList parts;
    for (const QString& segment : path.split(u'/')) {
        if (segment.isEmpty() || segment == u".")
            continue;
        if (segment == u"..") {
            // A ".." at the root is dropped, so a target cannot climb out of the package.
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << segment;
    }
    return parts.join(u'/');
}

// Reads a small part with QXmlStreamReader: `read` takes the reader; the zip's faults are told
// before the XML's.
template <typename Read>
auto readPart(const XlsxPackage& package, const QString& partName, Read&& read) {
    // Declared before the XML reader, which keeps a bare pointer to it, and so destroyed after it.
    const std::unique_ptr<XlsxPartStream> stream = package.open(partName);
    QXmlStreamReader xml(stream.get());
    auto result = read(xml);
    // Also needed when `read` stopped early, as firstWorksheet does: finish() reads the rest of
    // the part, so its checksum is still compared. The XML after the stopping point is not parsed,
    // and checkXml judges only what was.
    stream->finish();
    checkXml(xml, package.fileName(), partName);
    return result;
}

QList<Relationship> parseRelationships(QXmlStreamReader& xml, const QString& sourceFolder,
                                       const QString& fileName, const QString& partName) {
    QList<Relationship> relationships;
    size_t depth = 0;
    while (!xml.atEnd()) {
        if (QtXmlReader::readBounded(xml, depth) != QXmlStreamReader::StartElement ||
            xml.name() != u"Relationship")
            continue;
        // Checked before the append, so the list never holds more than relationshipCap entries.
        if (relationships.size() >= relationshipCap)
            throw WorkbookError(damaged(fileName, partName));
        const QXmlStreamAttributes attributes = xml.attributes();
        // An external target is an outside address, not a part; resolved against the folder it
        // would make a false part name.
        if (attributes.value(QLatin1String("TargetMode")) == u"External")
            continue;
        relationships.append(
            {attributes.value(QLatin1String("Id")).toString(),
             attributes.value(QLatin1String("Type")).toString(),
             resolveTarget(sourceFolder, attributes.value(QLatin1String("Target")).toString())});
    }
    return relationships;
}

// Matches the end of the type, because the transitional and strict forms of a type differ only
// before it. The slash in the suffix matters: "/worksheet" does not match a type ending in
// "/chartsheet". The first match wins; the pointer leads into the list and holds only while the
// list lives unchanged.
const Relationship* findByType(const QList<Relationship>& relationships, QStringView typeSuffix) {
    for (const Relationship& relationship : relationships) {
        if (relationship.type.endsWith(typeSuffix))
            return &relationship;
    }
    return nullptr;
}

// The part of the first sheet in workbook order that is a worksheet (not a chart sheet); empty
// when there is none. The list is read only up to that sheet, so a huge list costs no memory.
QString firstWorksheet(QXmlStreamReader& xml, const QList<Relationship>& relationships) {
    size_t depth = 0;
    while (!xml.atEnd()) {
        if (QtXmlReader::readBounded(xml, depth) != QXmlStreamReader::StartElement || xml.name() != u"sheet")
            continue;
        // r:id, in the transitional or the strict relationships namespace.
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            // An "id" without a namespace is not the relationship reference and is passed over.
            if (attribute.name() != u"id" || attribute.namespaceUri().isEmpty())
                continue;
            const auto found = std::find_if(relationships.begin(), relationships.end(),
                                            [&](const Relationship& r) { return r.id == attribute.value(); });
            if (found != relationships.end() && found->type.endsWith(u"/worksheet"))
                return found->target;
            // One reference per sheet is enough. When it is unknown or leads to something other
            // than a worksheet, the outer loop goes on to the next sheet.
            break;
        }
    }
    return QString();
}

// The value of a hexadecimal digit in either case, or -1, which decodeEscapes takes as the sign
// that the text is no escape.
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
QString decodeEscapes(QString text) {
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, i to i + 6, so the last of them must still lie within
        // the text. A shorter tail is copied as it stands.
        if (text.at(i) == u'_' && i + 6 < text.size() && text.at(i + 1) == u'x' && text.at(i + 6) == u'_') {
            int code = 0;
            bool hex = true;
            for (int k = 2; k < 6 && hex; ++k) {
                const int digit = hexDigit(text.at(i + k));
                hex = digit >= 0;
                // After a bad digit the code is meaningless, but `hex` is false by then and the
                // code is not used.
                code = code * 16 + digit;
            }
            if (hex) {
                decoded += QChar(static_cast<char16_t>(code));
                // Together with the loop's own step this passes all seven characters, so decoded
                // output is not scanned again: "_x005F_x000D_" gives "_" and then the plain
                // "x000D_", which is the literal text "_x000D_" and not a carriage return.
                i += 6;
                continue;
            }
        }
        decoded += text.at(i);
    }
    return decoded;
}

// Strips the four whitespace characters of XML. The result is a view into the caller's text and
// must not outlive it.
std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

// "B12" → column 1, row 12. False for anything else.
bool parseReference(std::string_view ref, int& column, int& row) {
    size_t i = 0;
    long long col = 0;
    for (; i < ref.size(); ++i) {
        char c = ref[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z')
            break;
        // Letters count in base 26 without a zero: "AA" is 1 * 26 + 1 = 27, index 26. "XFD" is 24
        // * 676 + 6 * 26 + 4 = 16384, the last column allowed. Checking the limit at each letter
        // keeps a long run of letters from overflowing.
        col = col * 26 + (c - 'A' + 1);
        if (col > maxColumns)
            return false;
    }
    // Letters alone or digits alone are no reference.
    if (i == 0 || i == ref.size())
        return false;
    long long number = 0;
    for (; i < ref.size(); ++i) {
        const char c = ref[i];
        if (c < '0' || c > '9')
            return false;
        number = number * 10 + (c - '0');
        if (number > maxRows)
            return false;
    }
    if (number < 1)
        return false;
    // Written only on success, so the caller's defaults survive a failure. The column becomes
    // zero-based; the row stays one-based.
    column = static_cast<int>(col - 1);
    row = static_cast<int>(number);
    return true;
}

// from_chars accepts neither leading spaces nor a plus sign, so both are taken off first. The
// whole text must be used up: "12.0" fails. Do not rely on `value` after a failure, as "12x" has
// already set it to 12.
bool parseInteger(std::string_view text, int& value) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && last == text.data() + text.size();
}

// from_chars ignores the locale, so the decimal sign is a point on each system, and forms such as
// "1E-3" are read. It also accepts "inf" and "nan", hence the test for a finite value.
bool parseNumber(std::string_view text, double& value) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && last == text.data() + text.size() && std::isfinite(value);
}

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text of a cell: escapes decoded, and no longer than a cell's text can be.
QString cellText(const std::string& text) {
    // Decoded before the cut: otherwise an escape would count as seven characters against textCap
    // instead of one.
    QString decoded = decodeEscapes(utf8(text));
    if (decoded.size() > textCap)
        decoded.truncate(textCap);
    return decoded;
}

// Turns a reader's failure into an exception. Only QtXmlReader has a stream() to ask for the
// DOCTYPE or the line, so that branch is compiled for it alone. When its stream shows no error
// although the reader failed, the general message below is thrown.
template <typename Reader>
void checkParsed(const Reader& xml, const QString& fileName, const QString& partName) {
    if (!xml.failed())
        return;
    if constexpr (std::is_same_v<Reader, QtXmlReader>)
        checkXml(xml.stream(), fileName, partName);
    throw WorkbookError(damaged(fileName, partName));
}

// The text of a string item (<si> or <is>): plain <t>, or the <t> of its rich-text runs; the
// phonetic hints (<rPh>) are no part of the text.
template <typename Reader>
QString readStringItem(Reader& xml) {
    std::string text;
    while (xml.nextChildElement()) {
        if (xml.isNamed("t")) {
            // The runs share one allowance of 7 * 32768 = 229376 bytes: after 200000 bytes the
            // next <t> is given 29376. The min() keeps the unsigned subtraction from wrapping
            // around if the text has reached or passed the cap.
            text += xml.elementText(textByteCap - std::min(text.size(), textByteCap));
        } else if (xml.isNamed("r")) {
            while (xml.nextChildElement()) {
                if (xml.isNamed("t"))
                    text += xml.elementText(textByteCap - std::min(text.size(), textByteCap));
                else
                    xml.skipElement();
            }
        } else {
            xml.skipElement();
        }
    }
    return cellText(text);
}

// Each <si> makes an entry, even an empty one, because cells name a string by its position and a
// skipped item would shift the ones after it. A failed read throws at the end, so a list cut short
// is not returned.
template <typename Reader>
QStringList readSharedStrings(Reader& xml, const QString& fileName, const QString& partName) {
    QStringList strings;
    while (!xml.atEnd()) {
        if (xml.next() != Reader::Token::Start || !xml.isNamed("si"))
            continue;
        if (strings.size() >= sharedStringCap)
            throw WorkbookError(QStringLiteral("В файле «%1» больше %2 текстов: такой файл не читается.")
                                    .arg(fileName)
                                    .arg(sharedStringCap));
        strings << readStringItem(xml);
    }
    checkParsed(xml, fileName, partName);
    return strings;
}

// Gathers cells into m_current and moves each finished row into m_sheet. The reader and the shared
// strings are held by reference and must outlive the parser. An object serves for one parse(),
// which moves the sheet out.
template <typename Reader>
class SheetParser {
public:
    SheetParser(Reader& xml, const QStringList& sharedStrings, const QString& fileName,
                const QString& partName, Workbook::ReadMonitor* monitor)
        : m_xml(xml), m_shared(sharedStrings), m_fileName(fileName), m_partName(partName),
          m_monitor(monitor) {}

    XlsxSheet parse() {
        bool inData = false;
        while (!m_xml.atEnd()) {
            const auto token = m_xml.next();
            if (token == Reader::Token::Start) {
                // Rows and cells count only within sheetData; elements of the same names elsewhere
                // in the part are ignored.
                if (m_xml.isNamed("sheetData"))
                    inData = true;
                else if (inData && m_xml.isNamed("row"))
                    startRow();
                else if (inData && m_xml.isNamed("c"))
                    readCell();
            } else if (token == Reader::Token::End && m_xml.isNamed("sheetData")) {
                inData = false;
            }
        }
        checkParsed(m_xml, m_fileName, m_partName);
        // The last row has no successor to push it out. This must come before the test of
        // m_unordered, since flushing may itself set that flag.
        flushRow();
        if (m_unordered)
            normalise();
        return std::move(m_sheet);
    }

private:
    // In the fast pass this only hands the part to the full parser; in the full pass the message
    // reaches the user.
    [[noreturn]] void fail() const { throw WorkbookError(damaged(m_fileName, m_partName)); }

    void startRow() {
        const std::string number = m_xml.attribute("r");
        if (number.empty()) {
            // A row without a number follows the one before: the first is 1, and after r="5" comes
            // 6.
            ++m_rowNumber;
        } else if (!parseInteger(number, m_rowNumber)) {
            fail();
        }
        if (m_rowNumber < 1 || m_rowNumber > maxRows)
            fail();
        // One before the first column, so that a leading cell without a reference lands in column
        // 0.
        m_column = -1;
    }

    void readCell() {
        const std::string reference = m_xml.attribute("r");
        // The place of a cell without a reference: right of the previous one, in the current row.
        // A reference overrides both, but its row holds for this cell alone: after "B7" inside row
        // 5, a cell without a reference goes to column 2 of row 5.
        int column = m_column + 1;
        int row = m_rowNumber;
        if (!reference.empty() && !parseReference(reference, column, row))
            fail();
        // Catches what parseReference did not see: a cell without a reference before any row (row
        // 0), or one after column XFD.
        if (row < 1 || column >= maxColumns)
            fail();
        m_column = column;
        const std::string type = m_xml.attribute("t");

        std::string value;
        bool hasValue = false;
        QString inlineText;
        bool hasInline = false;
        while (m_xml.nextChildElement()) {
            if (m_xml.isNamed("v")) {
                value = m_xml.elementText(textByteCap);
                hasValue = true;
            } else if (m_xml.isNamed("is")) {
                inlineText = readStringItem(m_xml);
                hasInline = true;
            } else {
                m_xml.skipElement(); // formula text, extensions
            }
        }
        // A value cut off by a failure is not judged here, which would blame the cell; checkParsed
        // in parse() reports the failure.
        if (m_xml.failed())
            return;

        // Counted before empty cells are left out, so the extent covers them too: an empty B12
        // gives at least 12 rows and 2 columns but stores nothing.
        m_sheet.rowCount = std::max(m_sheet.rowCount, row);
        m_sheet.columnCount = std::max(m_sheet.columnCount, column + 1);

        // An empty value of a shared string, a boolean, an error or a number is an empty cell:
        // programs leave <v/> in cells of sound files.
        const bool stored = type == "s" || type == "b" || type == "e" || type.empty() || type == "n";
        if (stored && (!hasValue || trimmed(value).empty()))
            return;
        XlsxCell cell;
        cell.column = column;
        if (type == "s") {
            int index = -1;
            // Without a shared strings part the list is empty, and a cell that refers to it fails
            // here.
            if (!parseInteger(value, index) || index < 0 || index >= m_shared.size())
                fail();
            // Copies of a QString share their data, so many cells with the same string cost
            // little. Its escapes were decoded when the list was read; a second decoding would
            // spoil literal ones.
            cell.string = m_shared.at(index);
        } else if (type == "inlineStr") {
            // The inline text has already been through cellText in readStringItem; only the
            // fallback to <v> still needs it.
            cell.string = hasInline ? inlineText : cellText(value);
        } else if (type == "b") {
            const std::string_view flag = trimmed(value);
            if (flag != "0" && flag != "1" && flag != "true" && flag != "false")
                fail();
            cell.kind = XlsxCell::Kind::Boolean;
            cell.number = (flag == "1" || flag == "true") ? 1 : 0;
        } else if (type == "e") {
            cell.kind = XlsxCell::Kind::Error;
            cell.string = cellText(value);
        } else if (type.empty() || type == "n") {
            cell.kind = XlsxCell::Kind::Number;
            if (!parseNumber(value, cell.number))
                fail();
        } else {
            // "str" (a formula's text result), "d" (an ISO date) and anything newer: the stored text.
            cell.string = cellText(value);
        }
        // An empty text makes no cell, though the extent above already includes its place.
        if (cell.kind == XlsxCell::Kind::Text && cell.string.isEmpty())
            return;
        addCell(row, std::move(cell));
    }

    // Rows are told apart by the cells' own row numbers, not by <row> elements, so a row without
    // stored cells never becomes an entry.
    void addCell(int row, XlsxCell&& cell) {
        if (m_current.cells.isEmpty() || row != m_current.number) {
            // Taken before flushRow empties m_current. Neighbouring rows tend to be equally wide,
            // so reserving this width spares repeated growth.
            const qsizetype previousWidth = m_current.cells.size();
            flushRow();
            m_current.number = row;
            m_current.cells.reserve(std::max<qsizetype>(previousWidth, 1));
        } else if (cell.column <= m_current.cells.constLast().column) {
            // A column equal to the last one counts too: normalise() then drops the earlier of the
            // two cells.
            m_unordered = true;
        }
        m_current.cells.append(std::move(cell));
        if (++m_cellCount > cellCap)
            throw WorkbookError(
                QStringLiteral("В файле «%1» больше %2 ячеек со значениями: такой лист не читается.")
                    .arg(m_fileName)
                    .arg(cellCap));
    }

    void flushRow() {
        // Happens before the first stored cell and at the end of a sheet without values.
        if (m_current.cells.isEmpty())
            return;
        // A row that comes back later, as in 5, 7, 5, makes a second entry with the same number,
        // which normalise() joins to the first.
        if (!m_sheet.rows.isEmpty() && m_current.number <= m_sheet.rows.constLast().number)
            m_unordered = true;
        m_sheet.rows.append(std::move(m_current));
        // A moved-from row has no promised content; a fresh one makes the emptiness tests here and
        // in addCell reliable.
        m_current = XlsxRow();
        if (m_sheet.rows.size() > rowCap)
            tooManyRows();
        // The row cap was checked just above, so the count fits an int.
        if (m_monitor)
            m_monitor->setRowsRead(static_cast<int>(m_sheet.rows.size()));
    }

    [[noreturn]] void tooManyRows() const {
        throw WorkbookError(QStringLiteral("В файле «%1» больше %2 строк: такой лист не читается.")
                                .arg(m_fileName)
                                .arg(rowCap));
    }

    // Rows and cells written out of order: sorted, and a cell written twice keeps its last value.
    void normalise() {
        auto& rows = m_sheet.rows;
        // Stable, so pieces of one row stay in the order they were written. The merging below
        // relies on this, and on equal numbers now being neighbours.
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
            // Stable again, so of two cells in one column the later written comes second and
            // replaces the first. With A2 written as 1 and then as 5, only the 5 remains.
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
            tooManyRows();
    }

    Reader& m_xml;
    const QStringList& m_shared;
    QString m_fileName;
    QString m_partName;
    Workbook::ReadMonitor* m_monitor;
    XlsxSheet m_sheet;
    // The row being gathered; no cells means that none is open.
    XlsxRow m_current;
    // Cells stored over the whole sheet, including duplicates that normalise() later drops, so the
    // cap bounds memory during the read.
    qsizetype m_cellCount = 0;
    // Number of the latest <row>, one-based; 0 before the first.
    int m_rowNumber = 0;
    // Zero-based column of the latest cell, set even when that cell turns out to be empty, so that
    // cells without references keep their places.
    int m_column = -1;
    // Once set it stays set. A sheet written in order never pays for the sorting.
    bool m_unordered = false;
};

} // namespace

// Gives nothing on a WorkbookError of any cause, the string cap included. The names are left empty
// because the message is thrown away with the exception.
std::optional<QStringList> parseSharedStringsFast(const QByteArray& bytes) {
    try {
        FastXmlReader xml(bytes);
        return readSharedStrings(xml, QString(), QString());
    } catch (const WorkbookError&) {
        return std::nullopt;
    }
}

// Catches nothing, so its errors reach the caller with the file and part named.
QStringList parseSharedStringsFully(const QByteArray& bytes, const QString& fileName,
                                    const QString& partName) {
    QtXmlReader xml(bytes);
    return readSharedStrings(xml, fileName, partName);
}

QStringList parseSharedStrings(const QByteArray& bytes, const QString& fileName, const QString& partName) {
    if (std::optional<QStringList> strings = parseSharedStringsFast(bytes))
        return std::move(*strings);
    return parseSharedStringsFully(bytes, fileName, partName);
}

std::optional<XlsxSheet> parseSheetFast(const QByteArray& bytes, const QStringList& sharedStrings) {
    try {
        FastXmlReader xml(bytes);
        return SheetParser<FastXmlReader>(xml, sharedStrings, QString(), QString(), nullptr).parse();
    } catch (const WorkbookError&) {
        return std::nullopt;
    }
}

XlsxSheet parseSheetFully(const QByteArray& bytes, const QStringList& sharedStrings, const QString& fileName,
                          const QString& partName) {
    QtXmlReader xml(bytes);
    return SheetParser<QtXmlReader>(xml, sharedStrings, fileName, partName, nullptr).parse();
}

XlsxSheet parseSheet(const QByteArray& bytes, const QStringList& sharedStrings, const QString& fileName,
                     const QString& partName) {
    // Whatever the fast reader leaves (unusual XML, damage, refusals) the full parser reads
    // again: its result and its messages decide.
    if (std::optional<XlsxSheet> sheet = parseSheetFast(bytes, sharedStrings))
        return std::move(*sheet);
    return parseSheetFully(bytes, sharedStrings, fileName, partName);
}

namespace {

// A large part, read from its stream by the fast reader and, when that leaves it, from a new
// stream by the full parser, as parseSheet does; `parse` takes either reader. The zip's faults
// (and a stop asked for) end the read at once, and are told before the XML's.
template <typename Parse>
auto parsePart(const XlsxPackage& package, const QString& partName, Parse&& parse) {
    {
        // The inner block ends the life of this stream and its reader before the second try opens
        // its own. A sequential stream cannot be rewound, so the full parser needs a new one.
        const std::unique_ptr<XlsxPartStream> stream = package.open(partName);
        FastXmlReader xml(*stream);
        try {
            auto result = parse(xml);
            if (!xml.failed()) {
                // If this throws a WorkbookError, the catch below takes it, but the stream stays
                // failed and the finish() after the catch throws it again.
                stream->finish();
                return result;
            }
        } catch (const WorkbookError&) {
        }
        // A fault of the zip would meet the full parser as well, so it is thrown here. With a
        // sound stream the failure was the fast reader's or the parser's, and the second try
        // follows.
        if (stream->failed())
            stream->finish();
    }
    const std::unique_ptr<XlsxPartStream> stream = package.open(partName);
    QtXmlReader xml(*stream);
    try {
        auto result = parse(xml);
        stream->finish();
        return result;
    } catch (const WorkbookError&) {
        // Throws the zip's fault in place of the parser's error, if there is one; otherwise the
        // parser's error goes on unchanged.
        stream->finish();
        throw;
    }
}

XlsxSheet readFirstSheetOf(const XlsxPackage& package, Workbook::ReadMonitor* monitor) {
    const QString& fileName = package.fileName();

    // The usual place, kept when the package has no root relationships or they name no office
    // document.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QString packageRels = QStringLiteral("_rels/.rels");
    if (package.contains(packageRels)) {
        const QList<Relationship> root = readPart(package, packageRels, [&](QXmlStreamReader& xml) {
            return parseRelationships(xml, QString(), fileName, packageRels);
        });
        if (const Relationship* document = findByType(root, u"/officeDocument"))
            workbookPart = document->target;
    }
    if (!package.contains(workbookPart))
        throw WorkbookError(QStringLiteral("Файл «%1» не является книгой Excel (.xlsx).").arg(fileName));

    const QString folder = folderOf(workbookPart);
    // The relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels".
    const QString workbookRels =
        folder + QStringLiteral("_rels/") + workbookPart.mid(folder.size()) + QStringLiteral(".rels");
    if (!package.contains(workbookRels))
        throw WorkbookError(noSheet(fileName));
    const QList<Relationship> relationships = readPart(package, workbookRels, [&](QXmlStreamReader& xml) {
        return parseRelationships(xml, folder, fileName, workbookRels);
    });

    const QString sheetPart = readPart(
        package, workbookPart, [&](QXmlStreamReader& xml) { return firstWorksheet(xml, relationships); });
    if (sheetPart.isEmpty())
        throw WorkbookError(noSheet(fileName));
    if (!package.contains(sheetPart))
        throw WorkbookError(
            QStringLiteral("Файл «%1» повреждён: в нём нет листа «%2».").arg(fileName, sheetPart));

    QString stringsPart;
    if (const Relationship* strings = findByType(relationships, u"/sharedStrings")) {
        // A list that is named but absent is no error yet: a sheet that refers to no shared string
        // still reads.
        if (package.contains(strings->target))
            stringsPart = strings->target;
    }
    // Called before either large part is opened, with the packed size of both together as the
    // total for the progress.
    if (monitor)
        monitor->begin(package.packedSize(sheetPart) +
                       (stringsPart.isEmpty() ? 0 : package.packedSize(stringsPart)));
    QStringList sharedStrings;
    if (!stringsPart.isEmpty())
        sharedStrings = parsePart(package, stringsPart,
                                  [&](auto& xml) { return readSharedStrings(xml, fileName, stringsPart); });
    // The cells keep the strings they use; the others go with the list.
    return parsePart(package, sheetPart, [&](auto& xml) {
        // The parser is made inside the lambda, so a second try starts with an empty sheet and
        // keeps nothing of the failed one. The lambda is compiled for both reader types, hence the
        // deduced argument.
        return SheetParser<std::decay_t<decltype(xml)>>(xml, sharedStrings, fileName, sheetPart, monitor)
            .parse();
    });
}

} // namespace

// The temporary package lives until the whole expression is done, and so outlasts the part streams
// that refer to it.
XlsxSheet readFirstSheet(const QByteArray& bytes, const QString& fileName, Workbook::ReadMonitor* monitor) {
    return readFirstSheetOf(XlsxPackage(bytes, fileName, monitor), monitor);
}

XlsxSheet readFirstSheet(QIODevice& device, const QString& fileName, Workbook::ReadMonitor* monitor) {
    return readFirstSheetOf(XlsxPackage(device, fileName, monitor), monitor);
}

} // namespace XlsxReader
