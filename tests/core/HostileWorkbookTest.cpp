// Workbooks made to hurt the reader: deep nests, huge counts, files that are no files, odd
// compression and values no food has; and the writer's leftovers and number precision.

#include "TestSupport.h"
#include "XlsxTestFiles.h"
#include "core/app/NameCap.h"
#include "core/app/Numbers.h"
#include "core/workbook/FastXmlReader.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/XlsxPackage.h"
#include "core/workbook/XlsxReader.h"
#include "core/workbook/XlsxWriter.h"

#include <QDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

using XlsxTestFiles::Part;

namespace {

const QString sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");

QByteArray nest(size_t depth) {
    return QByteArray("<x>").repeated(static_cast<qsizetype>(depth)) +
           QByteArray("</x>").repeated(static_cast<qsizetype>(depth));
}

// `inner` placed right after the opening tag of the part's root element.
QList<Part> withInside(const QString& partName, const QByteArray& inner) {
    QList<Part> parts = XlsxTestFiles::workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                                     "<si><t>a</t></si>");
    for (Part& p : parts) {
        if (p.first != partName)
            continue;
        const qsizetype declarationEnd = p.second.indexOf("?>") + 2;
        const qsizetype rootEnd = p.second.indexOf('>', declarationEnd) + 1;
        p.second.insert(rootEnd, inner);
    }
    return parts;
}

Workbook::ReadResult read(const QByteArray& bytes) {
    return Workbook::readWorkbookBytes(bytes, QStringLiteral("книга.xlsx"));
}

std::string entrySummary(const Workbook::ReadResult& result) {
    QStringList lines;
    for (const Eat& e : result.entries)
        lines << QStringList{Numbers::shortest(e.weight), e.name, Numbers::shortest(e.prote),
                             Numbers::shortest(e.calo)}
                     .join(u' ');
    return lines.join(u'|').toStdString();
}

// The parts stored unpacked, with the Zip64 end records that more than 65535 entries need; made
// here because minizip's writer takes a minute for a hundred thousand entries.
QByteArray storedZip(const QList<Part>& parts) {
    QByteArray zip;
    QByteArray directory;
    const auto put = [](QByteArray& to, quint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            to.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    for (const Part& p : parts) {
        const QByteArray name = p.first.toUtf8();
        const quint64 at = static_cast<quint64>(zip.size());
        const quint32 crc = XlsxTestFiles::crc32Of(p.second);
        const auto size = static_cast<quint64>(p.second.size());
        put(zip, 0x04034b50, 4);
        put(zip, 20, 2); // version needed
        put(zip, 0, 6);  // flags, method (stored), time
        put(zip, 0, 2);  // date
        put(zip, crc, 4);
        put(zip, size, 4);
        put(zip, size, 4);
        put(zip, static_cast<quint64>(name.size()), 2);
        put(zip, 0, 2); // extra field
        zip += name + p.second;
        put(directory, 0x02014b50, 4);
        put(directory, 20, 2);
        put(directory, 20, 2);
        put(directory, 0, 8); // flags, method, time, date
        put(directory, crc, 4);
        put(directory, size, 4);
        put(directory, size, 4);
        put(directory, static_cast<quint64>(name.size()), 2);
        put(directory, 0, 8); // extra, comment, disk, internal attributes
        put(directory, 0, 4); // external attributes
        put(directory, at, 4);
        directory += name;
    }
    const auto directoryAt = static_cast<quint64>(zip.size());
    const auto count = static_cast<quint64>(parts.size());
    zip += directory;
    const auto zip64EndAt = static_cast<quint64>(zip.size());
    put(zip, 0x06064b50, 4);
    put(zip, 44, 8); // size of the rest of this record
    put(zip, 45, 2);
    put(zip, 45, 2);
    put(zip, 0, 8); // this disk, the directory's disk
    put(zip, count, 8);
    put(zip, count, 8);
    put(zip, static_cast<quint64>(directory.size()), 8);
    put(zip, directoryAt, 8);
    put(zip, 0x07064b50, 4); // the locator of the record above
    put(zip, 0, 4);
    put(zip, zip64EndAt, 8);
    put(zip, 1, 4);
    put(zip, 0x06054b50, 4);
    put(zip, 0, 4);
    put(zip, 0xFFFF, 2);
    put(zip, 0xFFFF, 2);
    put(zip, 0xFFFFFFFF, 4);
    put(zip, 0xFFFFFFFF, 4);
    put(zip, 0, 2);
    return zip;
}

void makeOld(const QString& path) {
    const struct timeval twoHoursAgo[2] = {{time(nullptr) - 7200, 0}, {time(nullptr) - 7200, 0}};
    ASSERT_EQ(::utimes(QFile::encodeName(path).constData(), twoHoursAgo), 0);
}

} // namespace

TEST(HostileWorkbook, NestsDeeperThanTheLimitAreRefusedInEveryPart) {
    // The root element counts: a nest one level short of the limit inside it still reads.
    constexpr size_t limit = FastXmlReader::maxDepth;
    const QString parts[] = {sheetPart, QStringLiteral("xl/sharedStrings.xml"),
                             QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                             QStringLiteral("_rels/.rels")};
    for (const QString& part : parts) {
        SCOPED_TRACE(part.toStdString());
        const Workbook::ReadResult deepest = read(XlsxTestFiles::makeZip(withInside(part, nest(limit - 1))));
        EXPECT_TRUE(deepest.ok()) << deepest.error.toStdString();

        const Workbook::ReadResult tooDeep = read(XlsxTestFiles::makeZip(withInside(part, nest(limit))));
        EXPECT_FALSE(tooDeep.ok());
        EXPECT_TRUE(tooDeep.error.startsWith(QStringLiteral("Файл «книга.xlsx» повреждён")))
            << tooDeep.error.toStdString();
    }

    // Both parsers of sheets and shared strings refuse, also a nest that never closes.
    const QByteArray unclosed = "<worksheet><sheetData>" + QByteArray("<x>").repeated(100000);
    for (const QByteArray& xml :
         {"<worksheet><sheetData>" + nest(limit) + "</sheetData></worksheet>", unclosed}) {
        EXPECT_FALSE(XlsxReader::parseSheetFast(xml, {}));
        EXPECT_THROW(XlsxReader::parseSheetFully(xml, {}, QStringLiteral("t.xlsx"), sheetPart),
                     WorkbookError);
        EXPECT_FALSE(XlsxReader::parseSharedStringsFast(xml));
        EXPECT_THROW(XlsxReader::parseSharedStringsFully(xml, QStringLiteral("t.xlsx"), sheetPart),
                     WorkbookError);
    }
}

TEST(HostileWorkbook, DocumentTypeDeclarationsAreRefusedInEveryPart) {
    // Entities that expand to nothing, nested ten-fold per level: a parser that expands them does
    // 10^6 expansions of nothing for the one reference here (and so many more for a few more
    // levels that it seems to hang), while the part stays a few hundred bytes.
    QByteArray entities = "<!ENTITY e0 \"\">";
    for (int level = 1; level <= 6; ++level) {
        entities += "<!ENTITY e" + QByteArray::number(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            entities += "&e" + QByteArray::number(level - 1) + ';';
        entities += "\">";
    }
    const struct {
        const char* what;
        QByteArray doctype;
        QByteArray inside;
    } declarations[] = {
        {"nested empty entities", "<!DOCTYPE x [" + entities + "]>", "&e6;"},
        {"an external entity", "<!DOCTYPE x [<!ENTITY f SYSTEM \"file:///etc/passwd\">]>", "&f;"},
        {"a plain document type", "<!DOCTYPE worksheet>", ""},
    };
    const QString parts[] = {sheetPart, QStringLiteral("xl/sharedStrings.xml"),
                             QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/_rels/workbook.xml.rels"),
                             QStringLiteral("_rels/.rels")};
    for (const auto& declaration : declarations) {
        for (const QString& part : parts) {
            SCOPED_TRACE(declaration.what + (" in " + part.toStdString()));
            QList<Part> changed = withInside(part, declaration.inside);
            for (Part& p : changed) {
                if (p.first == part)
                    p.second.insert(p.second.indexOf("?>") + 2, declaration.doctype);
            }
            const Workbook::ReadResult result = read(XlsxTestFiles::makeZip(changed));
            EXPECT_EQ(result.error.toStdString(),
                      QStringLiteral("Файл «книга.xlsx» повреждён: в части «%1» есть объявление DOCTYPE, "
                                     "которого в книгах Excel не бывает.")
                          .arg(part)
                          .toStdString());
            EXPECT_EQ(result.count(), 0);
        }
    }
}

TEST(HostileWorkbook, CountsOfSharedStringsAndCellsAreBounded) {
    // Empty strings and cells cost memory though the file is small once packed.
    const Workbook::ReadResult strings =
        read(XlsxTestFiles::makeWorkbook("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>",
                                         QByteArray("<si/>").repeated(XlsxReader::sharedStringCap + 1)));
    EXPECT_FALSE(strings.ok());
    EXPECT_TRUE(strings.error.contains(QStringLiteral("больше 1000000 текстов")))
        << strings.error.toStdString();

    // Fewer rows than their cap, but more cells than theirs.
    constexpr int perRow = 25;
    const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(perRow) + "</row>";
    const QByteArray rows = row.repeated(static_cast<qsizetype>(XlsxReader::cellCap / perRow + 1));
    const Workbook::ReadResult cells = read(XlsxTestFiles::makeWorkbook(rows));
    EXPECT_FALSE(cells.ok());
    EXPECT_TRUE(cells.error.contains(QStringLiteral("больше 2000000 ячеек"))) << cells.error.toStdString();
}

TEST(HostileWorkbook, PartsBeyondTheirCountAreRefused) {
    // Each empty entry costs the file a hundred bytes and the reader a place in its directory.
    QList<Part> parts = XlsxTestFiles::workbookParts("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    while (parts.size() <= XlsxPackage::entryCap)
        parts.append({QStringLiteral("x/%1").arg(parts.size()), QByteArray()});
    const QByteArray zip = storedZip(parts);
    const Workbook::ReadResult result = read(zip);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error.toStdString(), "Файл «книга.xlsx» не читается: в нём больше 100000 частей.");

    // The same directory read from the file, a window at a time.
    TestFolder folder;
    writeFile(folder.file(QStringLiteral("книга.xlsx")), zip);
    EXPECT_EQ(Workbook::readWorkbookFile(folder.file(QStringLiteral("книга.xlsx"))).error, result.error);
}

TEST(HostileWorkbook, ADeviceOrAPipeIsNoWorkbook) {
    TestFolder folder;
    const QString fifo = folder.file(QStringLiteral("pipe.xlsx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), fifo}) {
        SCOPED_TRACE(path.toStdString());
        const Workbook::ReadResult result = Workbook::readWorkbookFile(path);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.error.contains(QStringLiteral("не является файлом книги")))
            << result.error.toStdString();
        EXPECT_TRUE(result.pickedFileName.isEmpty());
    }
}

TEST(HostileWorkbook, AnUnsupportedCompressionIsToldAsSuch) {
    // The sheet's compression method patched to LZMA (14) in its local and central headers.
    QByteArray bytes = XlsxTestFiles::makeWorkbook("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>");
    const QByteArray name = sheetPart.toUtf8();
    for (const auto& [signature, nameOffset, methodOffset] :
         {std::tuple{QByteArray("PK\x03\x04"), 30, 8}, std::tuple{QByteArray("PK\x01\x02"), 46, 10}}) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
            if (bytes.mid(at + nameOffset, name.size()) == name)
                bytes[at + methodOffset] = 14;
        }
    }
    const Workbook::ReadResult result = read(bytes);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("неподдерживаемым способом")))
        << result.error.toStdString();
    EXPECT_FALSE(result.error.contains(QStringLiteral("повреждён")));
}

TEST(HostileWorkbook, ImpossibleNumbersAreUnreadableAndNamesLoseControlCharacters) {
    // List layout: name, weight, then protein, fat, carbohydrate and kcal of that weight.
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Список</t></is></c><c r=\"F1\"><v>0</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Бомба</t></is></c><c r=\"B2\"><v>100</v></c>"
        "<c r=\"C2\"><v>1</v></c><c r=\"F2\"><v>1e308</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Белок</t></is></c><c r=\"B3\"><v>100</v></c>"
        "<c r=\"C3\"><v>1000000001</v></c><c r=\"F3\"><v>50</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Вес</t></is></c><c r=\"B4\"><v>2e9</v></c>"
        "<c r=\"C4\" t=\"inlineStr\"><is><t>999999999999.5</t></is></c><c r=\"F4\"><v>10</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>Сы_x0000_р_x0007_\tи\nмасло</t></is></c>"
        "<c r=\"B5\"><v>100</v></c><c r=\"F5\"><v>20</v></c></row>";
    const Workbook::ReadResult result = read(XlsxTestFiles::makeWorkbook(rows));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(entrySummary(result), "100 Белок 0 50|100 Вес 0 10|100 Сыр\tи\nмасло 0 20");
}

TEST(HostileWorkbook, EndlessNamesAreCutAndCounted) {
    // A recipe: its title and an ingredient's name far beyond any food name; a name of exactly the
    // longest length stays whole.
    const QByteArray endless = QByteArray("Щи").repeated(200000);
    const QByteArray longest = QByteArray("ж").repeated(NameCap::longest);
    const QByteArray rows =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Рецепт</t></is></c><c r=\"F1\"><v>0</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>" +
        endless +
        "</t></is></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>" +
        endless +
        "</t></is></c><c r=\"B4\"><v>100</v></c>"
        "<c r=\"F4\"><v>20</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" +
        longest +
        "</t></is></c><c r=\"B5\"><v>100</v></c>"
        "<c r=\"F5\"><v>30</v></c></row>";
    const Workbook::ReadResult result = read(XlsxTestFiles::makeWorkbook(rows));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.count(), 2);
    EXPECT_EQ(result.recipeTitle, QString::fromUtf8(endless).left(NameCap::longest));
    EXPECT_EQ(result.entries[0].name, QString::fromUtf8(endless).left(NameCap::longest));
    EXPECT_EQ(result.entries[1].name, QString::fromUtf8(longest));
    EXPECT_EQ(result.namesCut, 2);
    EXPECT_EQ(NameCap::message(result.namesCut), QStringLiteral("Названий длиннее 500 знаков обрезано: 2."));

    // One shared string of a cell's full length in many rows, between a slot title and a total
    // that are shared strings too: each row reads as its own, and every cut name is counted.
    const QByteArray strings = "<si><t>" + QByteArray("Щи").repeated(20000) +
                               "</t></si><si><t>Обед</t></si>"
                               "<si><t>Итого за день:</t></si>";
    QByteArray plan =
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>План</t></is></c><c r=\"F1\"><v>0</v></c></row>";
    const char* order[] = {"0", "0", "1", "0", "2", "0", "0"};
    for (int row = 2; row < 9; ++row) {
        const QByteArray r = QByteArray::number(row);
        plan += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + order[row - 2] + "</v></c><c r=\"B" +
                r + "\"><v>100</v></c><c r=\"F" + r + "\"><v>" + r + "</v></c></row>";
    }
    const Workbook::ReadResult shared = read(XlsxTestFiles::makeWorkbook(plan, strings));
    ASSERT_TRUE(shared.ok()) << shared.error.toStdString();
    QStringList slotsAndKcal;
    for (const Eat& e : shared.entries) {
        EXPECT_EQ(e.name, QStringLiteral("Щи").repeated(250));
        slotsAndKcal << QStringLiteral("%1:%2").arg(e.clock).arg(e.calo);
    }
    EXPECT_EQ(slotsAndKcal.join(u' '), QStringLiteral("0:2 0:3 2:5 2:7 2:8"));
    EXPECT_EQ(shared.namesCut, 5);
}

TEST(HostileWorkbook, WrittenAmountsReadBackAsTheSameDoubles) {
    // Each of these loses its last digit with 16 significant digits.
    const double values[] = {1.0050000000000001, 0.1 + 0.2,       1.0 / 3, 2.0 / 3 * 1e-7,
                             123456.78901234568, 100.5 / 100 * 1, 5e-324,  1.7976931348623157e308};
    XlsxWriter writer;
    int row = 1;
    for (const double v : values)
        writer.decimal(row++, 2, v, XlsxWriter::Style::Number);
    writer.text(row, 0, QStringLiteral("после"));
    const XlsxSheet sheet = XlsxReader::readFirstSheet(writer.finish(), QStringLiteral("t.xlsx"));
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
        const XlsxCell* cell = sheet.cell(i + 1, 2);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->number, values[i]) << i;
    }
    EXPECT_EQ(sheet.text(row, 0), QStringLiteral("после"));

    // A plan entry of 1 g with 100.5 g protein per 100 g stores 1.0050000000000001 g of protein,
    // which reads back as 100.5 per 100 g: scaled to 100 g before it is rounded to hundredths (as
    // 1.01 g it would give 101).
    const Workbook::ReadResult result = Workbook::readWorkbookBytes(
        Workbook::writePlanWorkbook({makeEat(QStringLiteral("Порошок"), 1, 100.5, 0, 0, 400)}),
        QStringLiteral("p.xlsx"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(result.entries.first().prote, 100.5);
}

TEST(HostileWorkbook, LeftoversOfKilledWritersAreRemoved) {
    TestFolder temp;
    const QString old = temp.file(QStringLiteral("pelmora-xlsx-AbC123"));
    const QString fresh = temp.file(QStringLiteral("pelmora-xlsx-XyZ789"));
    const QString foreign = temp.file(QStringLiteral("other-program-1"));
    for (const QString& folder : {old, fresh, foreign}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/workbook.xlsx"), "PK");
    }
    makeOld(old);
    makeOld(foreign);
    XlsxWriter::removeStaleFolders(temp.path());
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_TRUE(QFileInfo::exists(fresh)); // a writer may be at work there
    EXPECT_TRUE(QFileInfo::exists(foreign));
}
