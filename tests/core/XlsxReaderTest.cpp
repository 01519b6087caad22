// The file layer of the workbook reader: packages written by other programs, odd but valid parts,
// and files it must refuse without touching the state.

#include "core/workbook/XlsxReader.h"

#include "TestSupport.h"
#include "XlsxTestFiles.h"
#include "core/app/Numbers.h"
#include "core/workbook/FastXmlReader.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/XlsxPackage.h"

#include <QDir>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using XlsxTestFiles::Part;

namespace {

// The fixed name "t.xlsx" only labels the data: refusals quote it, as the messages «t.xlsx»
// expected further down show. No such file has to exist.
XlsxSheet readSheet(const QByteArray& bytes) {
    return XlsxReader::readFirstSheet(bytes, QStringLiteral("t.xlsx"));
}

// Rows count from 1, as in the file, and columns from 0, so A1 is (1, 0) and J1 is (1, 9). The
// result is a std::string so that a failed comparison prints readable UTF-8. A cell without a
// value gives "", the same as one that is not there; where that difference matters the tests ask
// cell() or columnCount instead.
std::string text(const XlsxSheet& sheet, int row, int column) {
    return sheet.text(row, column).toStdString();
}

// PELMORA_TEST_DATA has to be a string literal macro set by the build, since it is joined with the
// neighbouring literal at compile time.
QByteArray fixture(const char* name) {
    return readFile(QStringLiteral(PELMORA_TEST_DATA "/workbooks/") + QString::fromLatin1(name));
}

// One line per entry: clock, weight, name, protein, fat, carbohydrate, energy. Numbers::shortest
// drops trailing zeros, so 25.50 is expected as 25.5. Names go in unescaped: a name with spaces or
// a line break spreads over the line, as in "0 50 Две\nстроки 0.67 0 0 24.69".
std::string entries(const Workbook::ReadResult& read) {
    QStringList lines;
    for (const Eat& e : read.entries)
        lines
            << QStringList{QString::number(e.clock),   Numbers::shortest(e.weight), e.name,
                           Numbers::shortest(e.prote), Numbers::shortest(e.fat),    Numbers::shortest(e.carb),
                           Numbers::shortest(e.calo)}
                   .join(u' ');
    return lines.join(u'\n').toStdString();
}

// The list is taken by value, so the caller's parts stay as they were and one good set can serve
// many cases. The name must match exactly, letter case included; one that matches no part returns
// the list unchanged without a word, so a mistyped name would leave a test running on the good
// part.
QList<Part> replaced(QList<Part> parts, const QString& name, const QByteArray& bytes) {
    for (Part& p : parts) {
        if (p.first == name)
            p.second = bytes;
    }
    return parts;
}

// Works on its own copy as well, and keeps the order of the parts that stay.
QList<Part> without(QList<Part> parts, const QString& name) {
    parts.removeIf([&](const Part& p) { return p.first == name; });
    return parts;
}

// The transitional namespace. The strict one, used for the first workbook of the relationship
// test, is a different string, and the reader has to accept relationship types built on either.
const QByteArray relNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A device that gives its bytes a few at a time, as a slow stream may.
class Trickle final : public QIODevice {
public:
    // Opened here so that a test can hand the device over at once. Unbuffered keeps QIODevice from
    // collecting bytes in a buffer of its own, which would hide the short reads this class exists
    // to produce.
    Trickle(const QByteArray& bytes, qint64 most) : m_bytes(bytes), m_most(most) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    // A sequential device can't be sought and doesn't know its length, so the reader has to work
    // strictly forwards.
    bool isSequential() const override { return true; }

protected:
    // The size of a read runs through 1, 2, ... m_most and starts again: with 7 the reads give 1,
    // 2, 3, 4, 5, 6, 7, 1, ... bytes. The changing size moves the breaks between reads through
    // tags, references and multi-byte characters instead of leaving them at a fixed distance. Once
    // all bytes are given the count is 0, not -1, so the reader has to take an empty read as the
    // end.
    qint64 readData(char* data, qint64 maxSize) override {
        m_turn = m_turn % m_most + 1;
        const qint64 count = std::min({maxSize, m_turn, m_bytes.size() - m_at});
        std::memcpy(data, m_bytes.constData() + m_at, static_cast<size_t>(count));
        m_at += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_most;
    qint64 m_turn = 0;
    qint64 m_at = 0;
};

// Every token of a fast reader as a line: kind, name, attribute r, text.
template <typename Reader>
std::string tokens(Reader& xml) {
    // Two readers over the same XML agree when these strings are equal. The loop stops only at
    // Done, which a broken document reaches too, so the last word is taken from failed(); without
    // it a document that broke off could pass for a shorter, sound one.
    std::string lines;
    for (;;) {
        const FastXmlReader::Token token = xml.next();
        if (token == FastXmlReader::Token::Done)
            break;
        // A token that is neither a start nor an end still adds an empty line, so its place in the
        // sequence is compared as well.
        lines += token == FastXmlReader::Token::Start ? "start "
                 : token == FastXmlReader::Token::End ? "end "
                                                      : "";
        if (token == FastXmlReader::Token::Start) {
            lines += xml.attribute("r") + ' ';
            if (xml.isNamed("t"))
                lines += "t:" + xml.elementText() + ' ';
        }
        lines += '\n';
    }
    return lines + (xml.failed() ? "failed" : "done");
}

} // namespace

TEST(XlsxReader, CellValuesOfEveryKind) {
    // Three shared strings, which cells name by index from 0. The second is made of two runs whose
    // texts are joined, while the phonetic text in rPh is no part of the value. In the third,
    // _x000D_ stands for a carriage return and _x005F_ for an underscore that protects the text
    // after it.
    const QByteArray shared =
        "<si><t>Сыр</t></si>"
        "<si><r><rPr><b/></rPr><t xml:space=\"preserve\">Сыр </t></r><r><t>твёрдый</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>фонетика</t></rPh></si>"
        "<si><t>a_x000D_b_x005F_x0041_</t></si>";
    // Row 1 has one cell for each type, I1 is left out, and J1 has a style but no value. Row 3 is
    // absent, and row 4 holds a single styled cell. These gaps are what the two counts at the end
    // of the test rest on.
    const QByteArray data =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
        "<c r=\"B1\" t=\"inlineStr\"><is><r><t>Ин</t></r><r><t>лайн</t></r></is></c>"
        "<c r=\"C1\" t=\"b\"><v>1</v></c><c r=\"D1\" t=\"e\"><v>#N/A</v></c>"
        "<c r=\"E1\" t=\"str\"><f>A1&amp;\"\"</f><v>формула</v></c>"
        "<c r=\"F1\"><f>1+1</f><v>2</v></c><c r=\"G1\" t=\"n\"><v>1.5E-3</v></c>"
        "<c r=\"H1\" t=\"s\"><v>2</v></c><c r=\"J1\" s=\"3\"/></row>"
        "<row r=\"2\"><c r=\"A2\"><f>B2</f><v></v></c><c r=\"B2\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"4\" s=\"1\" customFormat=\"1\"><c r=\"C4\" s=\"2\"/></row>";
    const XlsxSheet sheet = readSheet(XlsxTestFiles::makeWorkbook(data, shared));
    EXPECT_EQ(text(sheet, 1, 0), "Сыр твёрдый");
    EXPECT_EQ(text(sheet, 1, 1), "Инлайн");
    EXPECT_EQ(text(sheet, 1, 2), "TRUE");
    EXPECT_EQ(text(sheet, 1, 3), "#N/A");
    EXPECT_EQ(text(sheet, 1, 4), "формула");
    EXPECT_EQ(text(sheet, 1, 5), "2");
    // The stored 1.5E-3 is parsed and written again in plain form rather than passed on as it
    // stands in the file.
    EXPECT_EQ(text(sheet, 1, 6), "0.0015");
    // Escapes are decoded in a single pass: _x005F_ becomes "_", and the "_x0041_" this forms with
    // the text behind it stays as it is. A second pass would turn it into "A".
    EXPECT_EQ(text(sheet, 1, 7), "a\rb_x0041_");
    EXPECT_EQ(text(sheet, 2, 0), ""); // a formula without a stored result
    EXPECT_EQ(text(sheet, 2, 1), "Сыр");
    // Counted from the cells present, also those without a value.
    EXPECT_EQ(sheet.columnCount, 10);
    // The last row is 4 because of the empty styled C4, and the tenth column above comes from J1
    // alone, since the last cell with a value is H1.
    EXPECT_EQ(sheet.rowCount, 4);
}

TEST(XlsxReader, CellsWithoutReferencesAndOutOfOrder) {
    // Without an r attribute a row comes after the one before it and a cell to the right of its
    // neighbour, starting at row 1 and column 0.
    const XlsxSheet plain = readSheet(XlsxTestFiles::makeWorkbook(
        "<row><c><v>1</v></c><c><v>2</v></c></row><row><c t=\"inlineStr\"><is><t>x</t></is></c></row>"));
    EXPECT_EQ(text(plain, 1, 0), "1");
    EXPECT_EQ(text(plain, 1, 1), "2");
    EXPECT_EQ(text(plain, 2, 0), "x");

    // Row 3 stands before row 1 and appears twice, and its first part lists B3 before A3. The
    // reader has to sort the rows and merge the two parts of row 3.
    const XlsxSheet shuffled = readSheet(XlsxTestFiles::makeWorkbook(
        "<row r=\"3\"><c r=\"B3\"><v>2</v></c><c r=\"A3\"><v>1</v></c></row>"
        "<row r=\"1\"><c r=\"A1\"><v>0</v></c></row><row r=\"3\"><c r=\"B3\"><v>9</v></c></row>"));
    // Two rows, not three, as both parts of row 3 share one entry. ASSERT, because at(0) on an
    // empty list would stop the whole test run. A3 comes from the first part, which the second
    // doesn't wipe out.
    ASSERT_EQ(shuffled.rows.size(), 2);
    EXPECT_EQ(shuffled.rows.at(0).number, 1);
    EXPECT_EQ(text(shuffled, 3, 0), "1");
    EXPECT_EQ(text(shuffled, 3, 1), "9"); // written twice: the last value
}

TEST(XlsxReader, FirstSheetInWorkbookOrderThroughRelationships) {
    // Sheets listed out of file order, a chart sheet first, absolute and upper-case targets, the
    // strict namespace: the first worksheet of the list is read.
    const QByteArray strictRel = "http://purl.oclc.org/ooxml/officeDocument/relationships";
    // The standard sheet1.xml holds the number 1, so a reader that went by file name or by the
    // lowest sheetId would give "1" instead of "первый".
    QList<Part> parts = XlsxTestFiles::workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    parts =
        replaced(parts, QStringLiteral("xl/workbook.xml"),
                 "<workbook xmlns=\"http://purl.oclc.org/ooxml/spreadsheetml/main\" xmlns:r=\"" + strictRel +
                     "\"><sheets><sheet name=\"Диаграмма\" sheetId=\"3\" r:id=\"rId3\"/>"
                     "<sheet name=\"Первый\" sheetId=\"2\" r:id=\"rId2\"/>"
                     "<sheet name=\"Второй\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // rId3, first in the workbook's list, has the type chartsheet and is passed over. rId2 comes
    // next: its target starts with a slash, so it counts from the package root, and it differs in
    // letter case from the part xl/worksheets/sheet2.xml added below.
    parts = replaced(parts, QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" +
                         strictRel +
                         "/worksheet\" Target=\"/xl/worksheets/sheet1.xml\"/>"
                         "<Relationship Id=\"rId2\" Type=\"" +
                         strictRel +
                         "/worksheet\" Target=\"/XL/Worksheets/Sheet2.xml\"/>"
                         "<Relationship Id=\"rId3\" Type=\"" +
                         strictRel + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/></Relationships>");
    parts.append({QStringLiteral("xl/worksheets/sheet2.xml"),
                  "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>первый</t></is></c>"
                  "</row></sheetData></worksheet>"});
    // The chart sheet really is in the package, so it is passed over for its type and not because
    // its part can't be found.
    parts.append({QStringLiteral("xl/chartsheets/sheet1.xml"), "<chartsheet/>"});
    EXPECT_EQ(text(readSheet(XlsxTestFiles::makeZip(parts)), 1, 0), "первый");

    // The package relationship may place the workbook elsewhere, by a relative path with "..".
    QList<Part> moved;
    // Every part below xl/ moves to book/, the workbook's own relationships included, as these are
    // looked up in _rels beside the workbook. The loop variable is a copy, which is why its name
    // can be changed in place.
    for (Part p : XlsxTestFiles::workbookParts("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>")) {
        if (p.first.startsWith(u"xl/"))
            p.first.replace(0, 3, QStringLiteral("book/"));
        moved.append(p);
    }
    // docs/../book/workbook.xml has to be reduced to book/workbook.xml before the look-up, because
    // part names in the package contain no "..".
    moved = replaced(moved, QStringLiteral("_rels/.rels"),
                     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" +
                         relNs + "/officeDocument\" Target=\"docs/../book/workbook.xml\"/></Relationships>");
    EXPECT_EQ(text(readSheet(XlsxTestFiles::makeZip(moved)), 1, 0), "7");
}

TEST(XlsxReader, FastReaderTakesWhatProgramsWriteAndAgreesWithTheFullParser) {
    const QList<Eat> entries = {makeEat(QStringLiteral("Сыр & <хлеб>"), 50, 25, 30, 0, 360, 0),
                                makeEat(QStringLiteral("Суп"), 250, 2.4, 1.2, 5.6, 40, 2)};
    // The first three are the program's own exports, the other two are stored files of other
    // writers. For all five the fast reader must give a result: leaving one to the full parser
    // would still read correctly but fails here.
    const struct {
        const char* what;
        QByteArray bytes;
    } workbooks[] = {{"plan", Workbook::writePlanWorkbook(entries)},
                     {"list", Workbook::writeListWorkbook(entries)},
                     {"recipe", Workbook::writeRecipeWorkbook(Name4(), entries)},
                     {"openpyxl", fixture("openpyxl-plan.xlsx")},
                     {"LibreOffice", fixture("libreoffice-list.xlsx")}};
    for (const auto& w : workbooks) {
        SCOPED_TRACE(w.what);
        QStringList strings;
        const XlsxPackage package(w.bytes, QStringLiteral("t.xlsx"));
        // A workbook that has only inline strings may come without this part; the list then stays
        // empty, and both sheet parsers get the same empty list.
        if (package.contains(QStringLiteral("xl/sharedStrings.xml"))) {
            const QByteArray xml = package.part(QStringLiteral("xl/sharedStrings.xml"));
            const std::optional<QStringList> fast = XlsxReader::parseSharedStringsFast(xml);
            // ASSERT, since the value is dereferenced below. An empty optional is how the fast
            // parser says that it leaves the XML to the full one.
            ASSERT_TRUE(fast.has_value());
            // The sheet parsers below both get the full parser's strings, so a difference between
            // their sheets can only come from reading the sheet itself.
            strings = XlsxReader::parseSharedStringsFully(xml, QStringLiteral("t.xlsx"), QString());
            EXPECT_EQ(*fast, strings);
        }
        const QByteArray xml = package.part(QStringLiteral("xl/worksheets/sheet1.xml"));
        const std::optional<XlsxSheet> fast = XlsxReader::parseSheetFast(xml, strings);
        ASSERT_TRUE(fast.has_value());
        EXPECT_TRUE(*fast == XlsxReader::parseSheetFully(xml, strings, QStringLiteral("t.xlsx"), QString()));
    }

    // XML the fast reader handles itself, and XML it leaves to the full parser: the result is the
    // same either way.
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The field fast says whether the fast parser is to take the XML itself, and a1 is the text A1
    // must have either way. In the first case the literal \r\n becomes \n as XML demands, while
    // the \r written as &#13; is kept: "a\nb\rc&П". In the prefixed case the number is read from "
    // 5 " with its blanks.
    const struct {
        const char* what;
        QByteArray xml;
        bool fast;
        const char* a1;
    } cases[] = {
        {"line ends and references",
         "<worksheet " + ns +
             "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\r\nb&#13;c&amp;"
             "&#x41F;</t></is></c></row></sheetData></worksheet>",
         true, "a\nb\rc&П"},
        {"prefixed elements",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<x:worksheet xmlns:x=\"urn:x\">"
         "<x:sheetData><x:row r=\"1\"><x:c r=\"A1\"><x:v> 5 </x:v></x:c></x:row>"
         "</x:sheetData></x:worksheet>",
         true, "5"},
        {"a comment",
         "<worksheet><sheetData><!-- note --><row r=\"1\"><c r=\"A1\"><v>5</v></c></row></sheetData>"
         "</worksheet>",
         false, "5"},
        {"CDATA",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t><![CDATA[<5>]]></t></is></c>"
         "</row></sheetData></worksheet>",
         false, "<5>"},
        {"another encoding",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\">"
         "<c r=\"A1\" t=\"inlineStr\"><is><t>\xE9</t></is></c></row></sheetData></worksheet>",
         false, "é"},
        {"a tab in an attribute",
         "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"\tn\"><v>5</v></c></row>"
         "</sheetData></worksheet>",
         true, "5"},
    };
    // An attribute whose prefix merely starts like a namespace declaration (found by fuzzing).
    const QByteArray undeclared =
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"
        "<t xmlnsxml:space=\"preserve\">5</t></is></c></row></sheetData></worksheet>";
    // xmlnsxml is an ordinary prefix that nothing declares, not a declaration. The fast parser
    // must notice this and decline, and the full parser then refuses the XML, so parseSheet
    // throws. Had the fast parser skipped it as a declaration, the two would disagree on whether
    // the file is valid.
    EXPECT_FALSE(XlsxReader::parseSheetFast(undeclared, {}).has_value());
    EXPECT_THROW(XlsxReader::parseSheet(undeclared, {}, QStringLiteral("t.xlsx")), WorkbookError);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Where the fast parser declines, parseSheet must still return the sheet, by way of the
        // full parser.
        EXPECT_EQ(XlsxReader::parseSheetFast(c.xml, {}).has_value(), c.fast);
        const XlsxSheet sheet = XlsxReader::parseSheet(c.xml, {}, QStringLiteral("t.xlsx"));
        EXPECT_EQ(text(sheet, 1, 0), c.a1);
        EXPECT_TRUE(sheet == XlsxReader::parseSheetFully(c.xml, {}, QStringLiteral("t.xlsx"), QString()));
    }
}

TEST(XlsxReader, WorkbooksOfOtherPrograms) {
    // openpyxl: absolute targets, inline strings, booleans, a formula without a stored result; the
    // second sheet is not read.
    TestFolder folder;
    const QString openpyxl = folder.file(QStringLiteral("openpyxl-plan.xlsx"));
    // Copied into a folder and read by path, because readWorkbookFile takes the picked name from
    // the path, without its extension. Bytes read directly leave that name empty, as checked
    // further down.
    writeFile(openpyxl, fixture("openpyxl-plan.xlsx"));
    Workbook::ReadResult result = Workbook::readWorkbookFile(openpyxl);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.mode, Workbook::ReadMode::Plan);
    EXPECT_EQ(result.pickedFileName, QStringLiteral("openpyxl-plan"));
    EXPECT_EQ(entries(result), "0 60 Овсянка 12 6.5 61.5 349\n"
                               "0 100 Кофе 0.3 0 0 3\n"
                               "2 250 Суп 2 1 0 40\n"
                               "4 250 Кефир 3 1 4 40");

    // LibreOffice: shared strings with rich text, cached formula results, an error cell, a text
    // formula, a line break in a cell (50 g of 0.333333333333333 g protein and 12.345 kcal: 0.67
    // and 24.69 per 100 g).
    const XlsxSheet sheet = readSheet(fixture("libreoffice-list.xlsx"));
    EXPECT_EQ(text(sheet, 3, 0), "Сыр твёрдый");
    EXPECT_EQ(text(sheet, 3, 2), "25.5");
    // The sheet keeps the text of the error, and the layer above turns it into the number 0: this
    // row comes out as "Ошибка в белке 0 1 1 50" instead of failing the file.
    EXPECT_EQ(text(sheet, 4, 2), "#DIV/0!");
    EXPECT_EQ(text(sheet, 6, 0), "Кефир 1%");
    EXPECT_EQ(text(sheet, 7, 0), "Две\nстроки");
    result = Workbook::readWorkbookBytes(fixture("libreoffice-list.xlsx"), QStringLiteral("lo.xlsx"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.pickedFileName, QString()); // bytes, not a chosen file
    EXPECT_EQ(entries(result), "0 100 Сыр твёрдый 25.5 30 0 360\n"
                               "0 100 Ошибка в белке 0 1 1 50\n"
                               "0 100 1 1 1 1 10\n"
                               "0 200 Кефир 1% 3 1 4 40\n"
                               "0 50 Две\nстроки 0.67 0 0 24.69");
}

TEST(XlsxReader, PackagesOfOtherZipWritersReadLikeOthers) {
    // The same list in each: Info-ZIP with forced Zip64 headers (zip -fz: the 32-bit size fields
    // say 4 GB), Python's zipfile with forced Zip64 local headers, a directory that keeps the
    // compressed size, both sizes, the local header's offset or all three in Zip64 fields (with
    // Zip64 end records), as large archives have them, and part names with Windows' separator
    // ("xl\workbook.xml").
    for (const char* name :
         {"zip64-list.xlsx", "zip64-python.xlsx", "zip64-directory.xlsx", "backslash-names.xlsx"}) {
        SCOPED_TRACE(name);
        // One expected text serves all four packages, so the way sizes, offsets and names are
        // stored must not show in the result.
        const Workbook::ReadResult result =
            Workbook::readWorkbookBytes(fixture(name), QStringLiteral("t.xlsx"));
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(entries(result), "0 60 Овсянка 12 6.5 61.5 349\n"
                                   "0 250 Кефир 3 1 4 40");
    }
}

TEST(XlsxReader, AnEmptyValueIsAnEmptyCell) {
    // <v/> and <v></v> in shared-string, boolean, error and number cells, in columns the reader
    // uses and in others: the file reads, and each such cell is an empty one (an empty name skips
    // its row, an empty kcal drops it, an empty weight is 100 g).
    const QByteArray bytes = fixture("empty-values.xlsx");
    // Read as a bare sheet first, since the entries below only show what became of the empty
    // cells, not that they were there.
    const XlsxSheet sheet = readSheet(bytes);
    EXPECT_EQ(sheet.columnCount, 10); // the empty cells are present
    // Each pair is a row from 1 and a column from 0, so {2, 6} is G2. The first pair spells out
    // its type, from which the list takes the type of the others. cell() must give null here; a
    // text comparison would also accept a cell that is stored with an empty string.
    for (const auto& [row, column] :
         {std::pair{2, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 0}, {4, 1}, {4, 5}, {5, 2}})
        EXPECT_EQ(sheet.cell(row, column), nullptr) << row << ' ' << column;
    const Workbook::ReadResult result = Workbook::readWorkbookBytes(bytes, QStringLiteral("t.xlsx"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(entries(result), "0 60 Овсянка 12 6.5 61.5 349\n"
                               "0 250 Кефир 0 0 0 40");

    // Both parsers agree, and a shared-string index that is there but no number is still damage.
    const QByteArray sheetXml = XlsxTestFiles::part(bytes, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Given by hand in place of the workbook's own strings: index 0 and index 1. Both parsers get
    // the same list, so the comparison covers only the sheet.
    const QStringList strings = {QStringLiteral("Овсянка"), QStringLiteral("Кефир")};
    const std::optional<XlsxSheet> fast = XlsxReader::parseSheetFast(sheetXml, strings);
    ASSERT_TRUE(fast.has_value());
    EXPECT_TRUE(*fast == XlsxReader::parseSheetFully(sheetXml, strings, QStringLiteral("t.xlsx"), QString()));
    // An empty <v> means no value, but "x" can't be an index, and reading it as empty would lose a
    // name without notice.
    EXPECT_THROW(XlsxReader::parseSheet("<worksheet><sheetData><row><c r=\"A1\" t=\"s\"><v>x</v></c></row>"
                                        "</sheetData></worksheet>",
                                        strings, QStringLiteral("t.xlsx")),
                 WorkbookError);
}

TEST(XlsxReader, EveryPartIsHeldToItsChecksumAndToTheEndOfItsStream) {
    const QString sheetName = QStringLiteral("xl/worksheets/sheet1.xml");
    // A list with one food, its amounts given for 60 g. The entries hold them per 100 g: 7.2 g of
    // protein / 60 * 100 = 12, and in the same way 3.9 gives 6.5, 36.9 gives 61.5 and 209.4 gives
    // 349.
    const QList<Part> parts = XlsxTestFiles::workbookParts(
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Список</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Овсянка</t></is></c><c r=\"B2\"><v>60</v></c>"
        "<c r=\"C2\"><v>7.2</v></c><c r=\"D2\"><v>3.9</v></c><c r=\"E2\"><v>36.9</v></c>"
        "<c r=\"F2\"><v>209.4</v></c></row>");
    const QByteArray sheet = XlsxTestFiles::part(XlsxTestFiles::makeZip(parts), sheetName);
    // The sheet is taken out here so that the hand-made entry added by packed is the only one of
    // that name.
    const QList<Part> others = without(parts, sheetName);
    // One digit changed after the checksum was taken: weight 60 would read as 90.
    const QByteArray changed = QByteArray(sheet).replace("<v>60</v>", "<v>90</v>");
    // Adds the sheet with a size and checksum of the caller's choosing, whatever the data really
    // are. With finished false the deflate stream lacks its final block, although all its bytes
    // are there.
    const auto packed = [&](const QByteArray& data, bool finished, quint32 size, quint32 crc) {
        return XlsxTestFiles::makeZip(others,
                                      {sheetName, XlsxTestFiles::deflateRaw(data, finished), size, crc});
    };
    const auto size = static_cast<quint32>(sheet.size());
    const quint32 crc = XlsxTestFiles::crc32Of(sheet);

    // The control: the same packing with true values has to read. Without it the refusals below
    // could come from the hand-made entry itself and would prove nothing.
    const Workbook::ReadResult sound =
        Workbook::readWorkbookBytes(packed(sheet, true, size, crc), QStringLiteral("t.xlsx"));
    ASSERT_TRUE(sound.ok()) << sound.error.toStdString();
    EXPECT_EQ(entries(sound), "0 60 Овсянка 12 6.5 61.5 349");

    // Each case departs from the sound package in one point only. In the last, 0xF0000000 is about
    // 4 GB while the data are a few hundred bytes, so the refusal rests on the declared size
    // alone. Messages are compared whole here, since they must name both the file and the part.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* told;
    } cases[] = {
        {"a wrong checksum", packed(changed, true, size, crc),
         "Файл «t.xlsx» повреждён: не удалось распаковать «xl/worksheets/sheet1.xml»."},
        {"a stream that never ends", packed(sheet, false, size, crc),
         "Файл «t.xlsx» повреждён: не удалось распаковать «xl/worksheets/sheet1.xml»."},
        {"a declared size beyond the cap", packed(sheet, true, 0xF0000000u, crc),
         "Файл «t.xlsx» слишком велик: часть «xl/worksheets/sheet1.xml» занимает в распакованном виде "
         "больше 100 МБ."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Workbook::ReadResult result = Workbook::readWorkbookBytes(c.bytes, QStringLiteral("t.xlsx"));
        EXPECT_EQ(result.error, QString::fromUtf8(c.told));
        EXPECT_EQ(result.count(), 0);
    }
}

TEST(XlsxReader, RefusedFilesNameTheFileAndChangeNothing) {
    const QList<Part> good = XlsxTestFiles::workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    const QByteArray goodBytes = XlsxTestFiles::makeZip(good);

    QByteArray badCrc = goodBytes;
    // The search finds the first place where the name stands uncompressed, in a zip the entry's
    // local header, ahead of the directory at the end. The name is 24 bytes long, and 10 bytes
    // further on lie behind the header's name.
    const qsizetype sheetData = badCrc.indexOf("xl/worksheets/sheet1.xml") + 24 + 10;
    // XOR with a value other than 0 changes the byte whatever it was, so the damage doesn't depend
    // on how the part was compressed.
    badCrc[sheetData] = static_cast<char>(badCrc.at(sheetData) ^ 0x55);

    // Well-formed rows, one more than the cap. The phrase expected for this case has the number
    // 100100 written out, so a new rowCap needs a new phrase there as well.
    QByteArray manyRows;
    for (int row = 1; row <= XlsxReader::rowCap + 1; ++row)
        manyRows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) +
                    "\"><v>1</v></c></row>";

    const QByteArray sheetStart = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>";
    QByteArray bomb = sheetStart;
    // Fills up to 21 bytes over the cap: with s bytes present, cap + 1 - s + 20 blanks make cap +
    // 21, before the closing tags are added. Blanks between rows are valid XML and compress to
    // very little, so the file is small and only its unpacked size is at odds with the rules.
    bomb.append(QByteArray(XlsxPackage::partSizeCap + 1 - bomb.size() + 20, ' '));
    bomb.append("</sheetData></worksheet>");

    // The phrase is the part of the message that tells one refusal from another. Half a zip has
    // lost the directory at its end, and "12,5" is refused because numbers in the XML use a point
    // whatever the user's locale.
    const struct {
        const char* what;
        QByteArray bytes;
        const char* phrase;
    } cases[] = {
        {"text file", "name;weight\nСыр;100\n", "не является книгой Excel"},
        {"empty file", QByteArray(), "не является книгой Excel"},
        {"old .xls renamed", fixture("libreoffice-xls-renamed.xlsx"), "старом формате Excel 97–2003 (.xls)"},
        {"password-protected", fixture("password-protected.xlsx"), "защищён паролем"},
        {"truncated zip", goodBytes.left(goodBytes.size() / 2), "повреждён"},
        {"damaged part", badCrc, "повреждён"},
        {"missing sheet part",
         XlsxTestFiles::makeZip(without(good, QStringLiteral("xl/worksheets/sheet1.xml"))),
         "нет листа «xl/worksheets/sheet1.xml»"},
        {"zip of something else",
         XlsxTestFiles::makeZip({{QStringLiteral("word/document.xml"), "<document/>"}}),
         "не является книгой Excel"},
        {"workbook without sheets",
         XlsxTestFiles::makeZip(
             replaced(good, QStringLiteral("xl/workbook.xml"), "<workbook><sheets/></workbook>")),
         "нет листа с данными"},
        {"sheet beyond the size cap",
         XlsxTestFiles::makeZip(replaced(good, QStringLiteral("xl/worksheets/sheet1.xml"), bomb)),
         "слишком велик"},
        {"too many rows", XlsxTestFiles::makeWorkbook(manyRows), "больше 100100 строк"},
        {"malformed XML", XlsxTestFiles::makeWorkbook("<row><c><v>1</v></row>"), "повреждён"},
        {"bad cell reference", XlsxTestFiles::makeWorkbook("<row><c r=\"1A\"><v>1</v></c></row>"),
         "повреждён"},
        {"shared string out of range",
         XlsxTestFiles::makeWorkbook("<row><c r=\"A1\" t=\"s\"><v>5</v></c></row>", "<si><t>a</t></si>"),
         "повреждён"},
        {"number that is none", XlsxTestFiles::makeWorkbook("<row><c r=\"A1\"><v>12,5</v></c></row>"),
         "повреждён"},
    };
    TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file. The name isn't ASCII, so the checks also cover how
        // the path and the message carry it.
        const QString path = folder.file(QStringLiteral("книга.xlsx"));
        writeFile(path, c.bytes);
        const Workbook::ReadResult result = Workbook::readWorkbookFile(path);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.count(), 0);
        EXPECT_TRUE(result.error.contains(QStringLiteral("«книга.xlsx»"))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.phrase))) << result.error.toStdString();
        // A refusal carries nothing to take (the session keeps its last read: AppSessionTest).
        EXPECT_FALSE(result.sheetRead);
        EXPECT_EQ(result.pickedFileName, QString());
        EXPECT_EQ(result.recipeTitle, QString());
        EXPECT_EQ(result.importedRecipeWeight, 0);
    }

    // A file that can't be opened is told apart from one that can't be read. Only the start of the
    // message is compared, which leaves the text after the name open.
    const Workbook::ReadResult missing =
        Workbook::readWorkbookFile(folder.file(QStringLiteral("нет такого.xlsx")));
    EXPECT_TRUE(missing.error.startsWith(QStringLiteral("Не удалось открыть файл «нет такого.xlsx»")));
}

TEST(XlsxReader, FuzzSeedCorpusReplays) {
    // The fuzzer's seeds: the damaged ones (and any crash input kept from fuzzing) are refused with
    // a message naming the file, the others read.
    const QDir corpus(QStringLiteral(PELMORA_SOURCE_DIR "/fuzz/corpus/workbook"));
    const QStringList files = corpus.entryList(QDir::Files);
    // A wrong path gives an empty list too, and the loop would then pass without having checked a
    // single file.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        // The seed's own name goes in as the file name, so that the error can be searched for it
        // below.
        const Workbook::ReadResult result =
            Workbook::readWorkbookBytes(readFile(corpus.filePath(name)), name);
        // The prefix of the name decides what is expected. For crash- files neither branch
        // applies: the read only has to come back. A new seed without a prefix must read and give
        // at least one entry.
        if (name.startsWith(u"damaged-")) {
            EXPECT_FALSE(result.ok());
            EXPECT_TRUE(result.error.contains(name)) << result.error.toStdString();
        } else if (!name.startsWith(u"crash-")) {
            EXPECT_TRUE(result.ok()) << result.error.toStdString();
            EXPECT_GT(result.count(), 0);
        }
    }
}

TEST(XlsxReader, PartsReadAPieceAtATimeGiveWhatWholePartsGive) {
    // Tokens longer than the fast reader's window (a text of 330,000 bytes, an attribute of
    // 100,000), a rich text run across many reads, references and line ends, a comment that sends
    // the part to the full parser: read whole, from a file, and from a device that gives a few
    // bytes a read, all the same.
    const QByteArray longText = QByteArray("щ&#x000041F;&amp;").repeated(10000);
    // The value of an attribute x that the expected results don't mention: the reader has to get
    // past it without losing its place.
    const QByteArray longValue = QByteArray("x").repeated(100000);
    QByteArray rows;
    // Column A names shared string row % 2, so even rows read "Овсянка" and odd ones "Кефир"; the
    // checks on rows 3000 and 2999 follow from this. With row 1 the sheet has 3000 rows.
    for (int row = 2; row <= 3000; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) +
                "\" t=\"s\"><v>" + QByteArray::number(row % 2) + "</v></c><c r=\"B" +
                QByteArray::number(row) + "\"><v>" + QByteArray::number(row) + ".5</v></c></row>";
    const QByteArray sheetData = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\" x=\"" + longValue + "\"><is><t>" +
                                 longText +
                                 "</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><r><t>a\r\nb</t>"
                                 "</r><r><t xml:space=\"preserve\"> &#x41F;</t></r></is></c></row>" +
                                 rows;
    const QByteArray strings = "<si><t>Овсянка</t></si><si><r><t>Ке</t></r><r><t>фир</t></r></si>";
    const QByteArray plain = XlsxTestFiles::makeWorkbook(sheetData, strings);
    // The comment stands inside sheetData, where the fast parser gives up, so this package takes
    // the other path through the reader with the same content.
    const QByteArray commented = XlsxTestFiles::makeWorkbook("<!-- note -->" + sheetData, strings);
    TestFolder folder;
    for (const QByteArray& bytes : {plain, commented}) {
        // The whole read is checked against known values first and then serves as the measure for
        // the read from a file. Comparing the two alone would miss a mistake they share.
        const XlsxSheet whole = readSheet(bytes);
        ASSERT_EQ(whole.rows.size(), 3000);
        EXPECT_EQ(whole.text(1, 0), QStringLiteral("щП&").repeated(10000));
        EXPECT_EQ(text(whole, 1, 1), "a\nb П");
        EXPECT_EQ(text(whole, 3000, 0), "Овсянка");
        EXPECT_EQ(text(whole, 2999, 0), "Кефир");
        writeFile(folder.file(QStringLiteral("t.xlsx")), bytes);
        QFile file(folder.file(QStringLiteral("t.xlsx")));
        // Unbuffered, so that the reader's own requests go to the file rather than to a buffer
        // filled in advance.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        EXPECT_TRUE(XlsxReader::readFirstSheet(file, QStringLiteral("t.xlsx")) == whole);
    }

    const QByteArray xml = XlsxTestFiles::part(plain, QStringLiteral("xl/worksheets/sheet1.xml"));
    FastXmlReader fromBytes(xml);
    const std::string expected = tokens(fromBytes);
    // Needed because two readers that fail at the same place would also give equal strings.
    EXPECT_TRUE(expected.ends_with("done"));
    // 1 breaks the input between any two bytes, 7 moves the breaks about, and 4096 gives reads
    // that grow to a usual block size.
    for (const qint64 most : {1, 7, 4096}) {
        SCOPED_TRACE(most);
        Trickle device(xml, most);
        FastXmlReader fromDevice(device);
        EXPECT_EQ(tokens(fromDevice), expected);
    }
    // A document cut short, and one that is no XML, fail as they do whole.
    for (const QByteArray& bad : {xml.left(xml.size() - 20), "<worksheet><sheetData a=\"1>" + longValue}) {
        Trickle device(bad, 5);
        FastXmlReader fromDevice(device);
        EXPECT_TRUE(tokens(fromDevice).ends_with("failed"));
    }
}

TEST(XlsxReader, TextsAreKeptToTheLengthOfACell) {
    // Beyond 32767 characters (Excel's limit) a text is cut, by either parser, in shared strings,
    // inline strings and formula results, also one made of escapes and runs.
    const QByteArray many = QByteArray("ж").repeated(40000);
    // Each escape is 7 characters and stands for one "A". The limit must count decoded characters:
    // cutting the raw text at 32767 would leave 4681 letters, after which the next run would fill
    // the rest with ж.
    const QByteArray escapes = QByteArray("_x0041_").repeated(40000);
    const QByteArray shared =
        "<si><t>" + many + "</t></si><si><r><t>" + escapes + "</t></r><r><t>" + many + "</t></r></si>";
    // A1 and B1 take strings that the shared-string parser has already cut, while C1 and D1 carry
    // their long text in the sheet and have to be cut by the sheet parser.
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                             "<c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"inlineStr\"><is><t>" +
                             many + "</t></is></c><c r=\"D1\" t=\"str\"><v>" + many +
                             "</v></c></row></sheetData></worksheet>";
    const QStringList strings =
        XlsxReader::parseSharedStringsFully("<sst>" + shared + "</sst>", QStringLiteral("t.xlsx"), QString());
    ASSERT_EQ(strings.size(), 2);
    EXPECT_EQ(strings.at(0), QString::fromUtf8(many).left(XlsxReader::textCap));
    // The first run alone fills the cell, so nothing of the second run may follow.
    EXPECT_EQ(strings.at(1), QString(XlsxReader::textCap, u'A'));
    // An empty optional is unequal to any list, so this also checks that the fast parser took the
    // XML itself.
    EXPECT_EQ(XlsxReader::parseSharedStringsFast("<sst>" + shared + "</sst>"), strings);
    const XlsxSheet fully = XlsxReader::parseSheetFully(sheet, strings, QStringLiteral("t.xlsx"), QString());
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(fully.text(1, column).size(), XlsxReader::textCap) << column;
    EXPECT_TRUE(XlsxReader::parseSheetFast(sheet, strings) == fully);
}

TEST(XlsxReader, ASheetOfExactlyTheRowCapReads) {
    // The cap is the most rows that read; one more is refused (above).
    QByteArray rows;
    for (int row = 1; row <= XlsxReader::rowCap; ++row)
        rows += "<row r=\"" + QByteArray::number(row) + "\"><c r=\"A" + QByteArray::number(row) + "\"><v>" +
                QByteArray::number(row) + "</v></c></row>";
    const XlsxSheet sheet =
        XlsxReader::readFirstSheet(XlsxTestFiles::makeWorkbook(rows), QStringLiteral("книга.xlsx"));
    ASSERT_EQ(sheet.rows.size(), XlsxReader::rowCap);
    // The last row has to be the one numbered rowCap; the count alone wouldn't show a row read
    // under a wrong number.
    EXPECT_EQ(sheet.rows.constLast().number, XlsxReader::rowCap);
}

TEST(XlsxReader, PartsAreLookedUpByNameAndLookUpsMoveNothing) {
    // A name twice (the first entry is the part), names in another letter case, and look-ups between
    // reads that find another part or none: every read gives its own part.
    const XlsxPackage package(XlsxTestFiles::makeZip({{QStringLiteral("xl/a.xml"), "<a/>"},
                                                      {QStringLiteral("XL/B.xml"), "<b/>"},
                                                      {QStringLiteral("xl/A.XML"), "<second/>"},
                                                      {QStringLiteral("xl/лист.xml"), "<c/>"}}),
                              QStringLiteral("t.xlsx"));
    // The archive was passed as a temporary, so these reads also need the package to hold on to
    // its bytes by itself.
    EXPECT_EQ(package.part(QStringLiteral("xl/a.xml")), "<a/>");
    EXPECT_TRUE(package.contains(QStringLiteral("xl/b.xml")));
    EXPECT_FALSE(package.contains(QStringLiteral("xl/c.xml")));
    // Without regard to case both xl/a.xml and xl/A.XML match, and the earlier entry wins, even
    // when neither is spelled like the name asked for.
    EXPECT_EQ(package.part(QStringLiteral("XL/A.xml")), "<a/>");
    EXPECT_EQ(package.part(QStringLiteral("xl/b.XML")), "<b/>");
    EXPECT_TRUE(package.contains(QStringLiteral("xl/a.xml")));
    // Asked again after a hit on another part and a look-up that found none, to show that a read
    // doesn't depend on the one before.
    EXPECT_EQ(package.part(QStringLiteral("xl/a.xml")), "<a/>");
    // Only ASCII letters are compared without case, as the package format says.
    EXPECT_TRUE(package.contains(QStringLiteral("XL/лист.xml")));
    // The Cyrillic letters differ in case here, so this is another name, while the line above
    // differs only in the ASCII "XL".
    EXPECT_FALSE(package.contains(QStringLiteral("xl/ЛИСТ.xml")));

    // Every entry in directory order, each read as itself, the second of a name too.
    QStringList listed;
    // Reading by entry is the only way here to reach <second/>, since a look-up by name stops at
    // the first match. Names are listed as they are stored, with their own letter case.
    for (const XlsxPackage::Entry& entry : package.entries())
        listed << QString::fromUtf8(entry.name + '=' + package.part(entry));
    EXPECT_EQ(listed.join(u' ').toStdString(),
              "xl/a.xml=<a/> XL/B.xml=<b/> xl/A.XML=<second/> xl/лист.xml=<c/>");
}
