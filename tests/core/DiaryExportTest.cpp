// The diary of a range out: what is read from the database, the workbook of two sheets read back
// by the program's own reader, the CSV files byte by byte, and saving them together.

#include "core/diary/DiaryExport.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/app/Numbers.h"
#include "core/backup/WorkProgress.h"
#include "core/diary/DiaryCsv.h"
#include "core/diary/DiaryExtract.h"
#include "core/diary/DiaryWorkbook.h"
#include "core/profile/CalorieLimit.h"
#include "core/store/DamagedValues.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/XlsxPackage.h"
#include "core/workbook/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

namespace {

std::int64_t march(int dayOfMonth) {
    return DayArithmetic::dayNumber(QDate(2024, 3, dayOfMonth), QTimeZone::systemTimeZone());
}

// Four days of March 2024 and the days around them, with a limit of 1850 kcal:
//   4th  four entries, a body weight and a note with a comma, quotes and a line break
//   5th  an empty notes row (the diary makes one for every day it shows): no day of its own
//   6th  a body weight alone
//   7th  one entry of a fitted weight, no notes row
// and entries on the 1st and the 10th, outside the range exported.
struct MarchDiary {
    TestDatabase s;
    // Both ends belong to the range, so the 4th and the 7th are exported themselves.
    const DayRange range{march(4), march(7)};
    const QString note = QStringLiteral("Тяжёлый день,\nно \"в норме\"");

    MarchDiary() {
        Profile profile = s.stores.profile.loadProfile();
        // Turns off the calculated limit, so that the 1850 entered by hand applies.
        profile.autoCalo = 0;
        profile.limitCalo = 1850;
        s.stores.profile.saveProfile(profile);
        add(march(1), makeEat(QStringLiteral("Раньше"), 100, 1, 1, 1, 10));
        // The entries of the 4th are saved out of order, with slots 2, 4, 0 and 2. A correct order
        // after reading therefore cannot come from the order of insertion.
        add(march(4), makeEat(QStringLiteral("Суп, домашний"), 300, 2.9, 2.2, 5.2, 52, 2));
        add(march(4), makeEat(QStringLiteral("Кефир \"Био\""), 200, 3, 1, 4, 40, 4));
        add(march(4), makeEat(QStringLiteral("Овсянка"), 150, 12.3, 6.1, 60.25, 352, 0));
        add(march(4), makeEat(QStringLiteral("Борщ"), 250, 1.1, 2.2, 3.3, 49.7, 2));
        add(march(7), makeEat(QStringLiteral("Яблоко"), 123.45, 0.4, 0.4, 9.8, 47, 1));
        add(march(10), makeEat(QStringLiteral("Позже"), 100, 1, 1, 1, 10));
        notes(march(4), 80.4, note);
        // A weight of 0 stands for no body weight, so together with the empty note this row says
        // nothing.
        notes(march(5), 0, QString());
        notes(march(6), 80.1, QString());
    }
    void add(std::int64_t day, Eat e) {
        e.day = day;
        s.stores.day.saveEntry(e);
    }
    void notes(std::int64_t day, double weight, const QString& text) {
        Notes n;
        n.day = day;
        n.weight = weight;
        n.note = text;
        s.stores.day.insertNotes(n);
    }
    // Reads the database anew on each call, so a test can change a value and compare the result
    // with an earlier extract.
    DiaryExtract read() { return DiaryExtract::read(s.database.connection(), range); }
};

// A day's row as the days sheet and file give it: the sums of `entries`, weight / 100 × value.
DiaryDay dayOf(std::int64_t day, const QList<Eat>& entries, double bodyWeight, const QString& note) {
    DiaryDay d;
    d.day = day;
    for (const Eat& e : entries) {
        // Nutrients are stored per 100 g: 150 g of something with 12.3 g of protein gives 1.5 ×
        // 12.3. Dividing first and adding in the order of the entries matters, because the results
        // are compared as exact doubles and another order could differ in the last digit.
        const double k = e.weight / 100;
        d.weight += e.weight;
        d.prote += k * e.prote;
        d.fat += k * e.fat;
        d.carb += k * e.carb;
        d.calo += k * e.calo;
    }
    d.bodyWeight = bodyWeight;
    d.note = note;
    return d;
}

// One sheet of a written workbook: its cells as the program's reader decodes them, and the number
// format each cell shows its value with.
struct WrittenSheet {
    XlsxSheet cells;
    QHash<QString, QString> formats; // "A2" → "dd.mm.yyyy"; cells without a format are absent
    QByteArray xml;

    WrittenSheet(const QByteArray& xlsx, int index) {
        const XlsxPackage package(xlsx, QStringLiteral("d.xlsx"));
        // The index counts from 0 but the parts in the package from 1, so index 1 reads
        // sheet2.xml.
        const QString part = QStringLiteral("xl/worksheets/sheet%1.xml").arg(index + 1);
        xml = package.part(part);
        // Text cells hold only an index into the shared strings, so those have to be parsed first
        // and passed along.
        cells = XlsxReader::parseSheet(
            xml,
            XlsxReader::parseSharedStrings(package.part(QStringLiteral("xl/sharedStrings.xml")),
                                           QStringLiteral("d.xlsx")),
            QStringLiteral("d.xlsx"), part);
        const QList<QString> styles = styleFormats(package.part(QStringLiteral("xl/styles.xml")));
        // Goes through the same XML a second time, for the style number that each cell carries in
        // its attribute "s".
        QXmlStreamReader cellsXml(xml);
        while (!cellsXml.atEnd()) {
            if (cellsXml.readNext() == QXmlStreamReader::StartElement && cellsXml.name() == u"c") {
                // A cell without the attribute gives 0, which is also the default style in the
                // format.
                const QString format = styles.value(cellsXml.attributes().value(QLatin1String("s")).toInt());
                if (!format.isEmpty())
                    formats.insert(cellsXml.attributes().value(QLatin1String("r")).toString(), format);
            }
        }
    }

    // The format code of each cell style (cellXfs), built-in codes spelt out.
    static QList<QString> styleFormats(const QByteArray& styles) {
        // Built-in formats are referred to by number alone and have no numFmt element, so the two
        // needed here are entered in advance. An unknown number gives an empty text, which the
        // caller treats as no format.
        QHash<int, QString> codes = {{1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
        QList<QString> formats;
        QXmlStreamReader xml(styles);
        // Elements named xf also occur in cellStyleXfs. Only those inside cellXfs are counted by a
        // cell's style number, and taking the others would shift every index.
        bool inCellStyles = false;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
                inCellStyles = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // Custom codes come before cellXfs in a styles part, so the table is complete by the
            // time the xf elements look up their codes.
            if (xml.name() == u"numFmt")
                codes.insert(a.value(QLatin1String("numFmtId")).toInt(),
                             a.value(QLatin1String("formatCode")).toString());
            else if (xml.name() == u"cellXfs")
                inCellStyles = true;
            else if (inCellStyles && xml.name() == u"xf")
                formats.append(codes.value(a.value(QLatin1String("numFmtId")).toInt()));
        }
        return formats;
    }

    // Rows count from 1 and columns from 0, so number(2, 0) is cell A2. A missing cell or one that
    // holds text gives -1, a value that none of the expected amounts has.
    double number(int row, int column) const {
        const XlsxCell* cell = cells.cell(row, column);
        return cell && cell->kind == XlsxCell::Kind::Number ? cell->number : -1;
    }
};

QString cellName(int row, int column) {
    // Column 7 of row 4 becomes "H4". One letter is enough for columns 0 to 25, and the sheets
    // here have at most nine.
    return QChar(u'A' + column) + QString::number(row);
}

double spreadsheetDay(std::int64_t day) {
    // Spreadsheets store a date as the number of days since 30 December 1899; 4 March 2024 is
    // 45355.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(DayArithmetic::calendarDate(day)));
}

} // namespace

TEST(DiaryExtract, ReadsTheRangeByDaySlotAndNameWithEachDaysSumsNotesAndTheLimit) {
    MarchDiary diary;
    const DiaryExtract read = diary.read();
    EXPECT_EQ(read.range, diary.range);
    EXPECT_EQ(read.limit, 1850);
    // Slots come first, then names within a slot: both entries of slot 2 follow the breakfast,
    // Борщ before Суп. The entries of the 1st and the 10th are absent.
    EXPECT_EQ(names(read.entries),
              QStringList({QStringLiteral("Овсянка"), QStringLiteral("Борщ"), QStringLiteral("Суп, домашний"),
                           QStringLiteral("Кефир \"Био\""), QStringLiteral("Яблоко")}));
    const QList<Eat> fourth = read.entries.mid(0, 4);
    // Three days out of four: the 5th has neither entries nor anything in its notes row. The 6th
    // stays for its body weight and the 7th for its entry.
    const QList<DiaryDay> expected = {dayOf(march(4), fourth, 80.4, diary.note),
                                      dayOf(march(6), {}, 80.1, QString()),
                                      dayOf(march(7), read.entries.mid(4), 0, QString())};
    ASSERT_EQ(read.days.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.days.at(i), expected.at(i)); // exactly: the same order of the same sums
    }
    // 150 + 250 + 300 + 200 g.
    EXPECT_EQ(read.days.first().weight, 900);
    // Counts the rows of both tables, 5 entries and 3 days.
    EXPECT_EQ(read.rowCount(), 8);

    // A profile that follows its figures has the limit they give.
    Profile profile = diary.s.stores.profile.loadProfile();
    // The hand-entered 1850 stays in the profile but must no longer be used.
    profile.autoCalo = 1;
    diary.s.stores.profile.saveProfile(profile);
    EXPECT_EQ(diary.read().limit, static_cast<double>(CalorieLimit::effectiveLimit(profile)));
    // Guards the comparison above: if the calculated limit happened to be 1850 too, it would prove
    // nothing.
    EXPECT_NE(diary.read().limit, 1850);
}

TEST(DiaryExtract, DamagedAndImpossibleValuesReadAsTheDiaryReadsThemAndAreTold) {
    MarchDiary diary;
    SQLite::Database& db = diary.s.database.connection();
    // Written by direct SQL, past the stores, because these are values that the program itself is
    // not meant to save. SQLite keeps text that is no number even in a numeric column.
    db.exec("update eat set calo = -500 where name = 'Овсянка'");
    db.exec("update eat set prote = 'много' where name = 'Борщ'");
    db.exec("update eat set clock = 7 where name = 'Яблоко'");
    db.exec("update notes set weight = 'восемьдесят' where weight = 80.1");
    // Discards earlier reports, so that takeNew below returns just those of this one read.
    DamagedValues::forget();
    const DiaryExtract read = diary.read();
    const QStringList told = DamagedValues::takeNew();
    // Each report names the record, its day and the value used instead. They come in reading
    // order, the entries first and then the notes.
    EXPECT_EQ(
        told,
        QStringList({str("«Овсянка» за 04.03.2024 — значение «ккал» вне допустимых пределов и принято за 0"),
                     str("«Борщ» за 04.03.2024 — значение «белки» не читается и принято за 0"),
                     str("«Яблоко» за 07.03.2024 — значение «приём пищи» вне допустимых пределов и принято "
                         "за «Ужин»"),
                     str("веса тела за 06.03.2024 — значение «вес» не читается и принято за 0")}));
    EXPECT_EQ(read.entries.at(0).calo, 0);
    EXPECT_EQ(read.entries.at(1).prote, 0);
    // The porridge now adds 0, which leaves 124.25 + 156 + 80 = 360.25 kcal. The damaged protein
    // of Борщ does not affect its calories.
    EXPECT_EQ(read.days.first().calo, 2.5 * 49.7 + 3 * 52 + 2 * 40);
    // As on its day in the diary: at the nearest slot, in its day's sums.
    EXPECT_EQ(read.entries.last().clock, 4);
    EXPECT_EQ(read.days.last().calo, 123.45 / 100 * 47);
    // A day whose only value is unreadable holds nothing any more.
    EXPECT_EQ(read.days.size(), 2);
}

TEST(DiaryExtract, EntryDaysSpanTheDaysWithEntries) {
    TestDatabase s;
    SQLite::Database& db = s.database.connection();
    // Without entries there is no first or last day, and the result is empty instead of a range of
    // zeros.
    EXPECT_FALSE(DiaryExtract::entryDays(db).has_value());
    // Saved out of order, so the span must come from the smallest and largest day and not from the
    // first and last row.
    for (const std::int64_t day : {march(9), march(2), march(20)}) {
        Eat e = makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1);
        e.day = day;
        s.stores.day.saveEntry(e);
    }
    // A day another program wrote as text sorts after every number: it ends no range.
    db.exec("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
            "values ('вчера', 0, 100, 'Хлеб', 1, 1, 1, 1)");
    // The days between need no entries of their own. Taking the largest value without regard to
    // its type would give the text "вчера" as the end.
    EXPECT_EQ(DiaryExtract::entryDays(db), (DayRange{march(2), march(20)}));
}

TEST(DiaryWorkbook, TwoSheetsOfRealDatesAndUnroundedAmountsReadBackByTheProgramsReader) {
    MarchDiary diary;
    const DiaryExtract read = diary.read();
    QList<qsizetype> reported;
    const QByteArray xlsx = DiaryWorkbook::write(read, [&](qsizetype done) { reported.append(done); });
    // The progress counts the rows of both sheets together, so it has to end at 5 + 3 = 8.
    EXPECT_EQ(reported.last(), read.rowCount());

    const QByteArray workbookXml =
        XlsxPackage(xlsx, QStringLiteral("d.xlsx")).part(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(workbookXml.contains(QStringLiteral("<sheet name=\"Записи\" sheetId=\"1\"").toUtf8()));
    EXPECT_TRUE(workbookXml.contains(QStringLiteral("<sheet name=\"Дни\" sheetId=\"2\"").toUtf8()));
    // The first sheet is what the program reads of any workbook.
    EXPECT_EQ(XlsxReader::readFirstSheet(xlsx, QStringLiteral("d.xlsx")), WrittenSheet(xlsx, 0).cells);

    const WrittenSheet entries(xlsx, 0);
    const QStringList entryHeaders = {str("Дата"),     str("Приём пищи"), str("Название"),    str("Вес, г"),
                                      str("Белки, г"), str("Жиры, г"),    str("Углеводы, г"), str("Ккал")};
    for (int column = 0; column < entryHeaders.size(); ++column)
        EXPECT_EQ(entries.cells.text(1, column), entryHeaders.at(column));
    // The first row is frozen, so the headings stay in view while the rows scroll.
    EXPECT_TRUE(entries.xml.contains(
        "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"));
    EXPECT_EQ(entries.cells.rowCount, 1 + 5);
    // The names belong to slots 0, 2, 2, 4 and 1, in the order of the entries.
    const QStringList slotNames = {str("Завтрак"), str("Обед"), str("Обед"), str("Ужин"), str("Перекус")};
    for (int i = 0; i < read.entries.size(); ++i) {
        const Eat& e = read.entries.at(i);
        const int row = i + 2;
        SCOPED_TRACE(row);
        // The date is a number with a date format and not a text, so a spreadsheet can sort it and
        // calculate with it.
        EXPECT_EQ(entries.number(row, 0), spreadsheetDay(e.day));
        EXPECT_EQ(entries.cells.text(row, 1), slotNames.at(i));
        EXPECT_EQ(entries.cells.text(row, 2), e.name);
        const double k = e.weight / 100;
        // Calculated in the same steps as the sums of a day, because the cells are compared
        // without tolerance.
        const double amounts[] = {e.weight, k * e.prote, k * e.fat, k * e.carb, k * e.calo};
        for (int column = 3; column < 8; ++column)
            EXPECT_EQ(entries.number(row, column), amounts[column - 3]) << column; // exactly
        // The format rounds only what is displayed; the cell keeps the full number. Name and slot
        // are text and have no format.
        const QStringList formats = {QStringLiteral("dd.mm.yyyy"),
                                     QString(),
                                     QString(),
                                     QStringLiteral("0"),
                                     QStringLiteral("0.00"),
                                     QStringLiteral("0.00"),
                                     QStringLiteral("0.00"),
                                     QStringLiteral("0.0")};
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(entries.formats.value(cellName(row, column)), formats.at(column)) << column;
    }
    // 150 g of 12.3 g: 18.450000000000003, which the library's 16 digits would have written as 18.45.
    EXPECT_EQ(entries.number(2, 4), 1.5 * 12.3);
    EXPECT_NE(entries.number(2, 4), 18.45);

    const WrittenSheet days(xlsx, 1);
    const QStringList dayHeaders = {str("Дата"),        str("Вес, г"),       str("Белки, г"),
                                    str("Жиры, г"),     str("Углеводы, г"),  str("Ккал"),
                                    str("Лимит, ккал"), str("Вес тела, кг"), str("Заметка")};
    for (int column = 0; column < dayHeaders.size(); ++column)
        EXPECT_EQ(days.cells.text(1, column), dayHeaders.at(column));
    EXPECT_TRUE(days.xml.contains("state=\"frozen\""));
    EXPECT_EQ(days.cells.rowCount, 1 + 3);
    for (int i = 0; i < read.days.size(); ++i) {
        const DiaryDay& d = read.days.at(i);
        const int row = i + 2;
        SCOPED_TRACE(row);
        EXPECT_EQ(days.number(row, 0), spreadsheetDay(d.day));
        // The limit belongs to the profile and not to a day, so the same 1850 stands in every row.
        const double sums[] = {d.weight, d.prote, d.fat, d.carb, d.calo, 1850};
        for (int column = 1; column < 7; ++column)
            EXPECT_EQ(days.number(row, column), sums[column - 1]) << column;
        EXPECT_EQ(days.formats.value(cellName(row, 6)), QStringLiteral("0"));
        EXPECT_EQ(days.formats.value(cellName(row, 0)), QStringLiteral("dd.mm.yyyy"));
    }
    // Row 2 is the 4th, the first day under the headings, and column 7 is the body weight.
    EXPECT_EQ(days.number(2, 7), 80.4);
    EXPECT_EQ(days.formats.value(cellName(2, 7)), QStringLiteral("0.0"));
    EXPECT_EQ(days.cells.text(2, 8), diary.note);
    // The 7th has no body weight and no note: empty cells, drawn in the grid.
    EXPECT_EQ(days.cells.cell(4, 7), nullptr);
    EXPECT_EQ(days.cells.cell(4, 8), nullptr);
    EXPECT_TRUE(days.xml.contains("<c r=\"H4\" s="));

    // Without a limit the column is empty.
    DiaryExtract noLimit = read;
    // A limit of 0 means that there is none. It must not appear as the number 0, which would read
    // as a limit of zero.
    noLimit.limit = 0;
    EXPECT_EQ(WrittenSheet(DiaryWorkbook::write(noLimit), 1).cells.cell(2, 6), nullptr);
}

TEST(DiaryWorkbook, MoreRowsThanASheetHoldsAreRefusedBeforeWriting) {
    DiaryExtract huge;
    // One entry more than fits. A sheet has 1048576 rows and the heading takes one, which leaves
    // 1048575 for entries.
    huge.entries.resize(DiaryWorkbook::entryCap + 1, makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1));
    try {
        // The callback fails the test if it runs at all: the size has to be checked before the
        // first row, not after a long time of writing.
        DiaryWorkbook::write(huge, [](qsizetype) { ADD_FAILURE() << "rows were written"; });
        ADD_FAILURE() << "a sheet of more rows than a spreadsheet holds";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.message(),
                  str("Не удалось создать книгу Excel: на листе помещается не больше 1048575 "
                      "строк, а за эти дни их 1048576. Выберите меньше дней или "
                      "сохраните в CSV."));
    }
}

TEST(DiaryCsv, FieldsAreQuotedAsRfc4180) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Овсянка", "Овсянка"},
        {"", ""},
        {"Суп, домашний", "\"Суп, домашний\""},
        {"Кефир \"Био\"", "\"Кефир \"\"Био\"\"\""},
        {"\"", "\"\"\"\""},
        {"две\nстроки", "\"две\nстроки\""},
        {"CR\ralone", "\"CR\ralone\""},
        {"строка\r\n", "\"строка\r\n\""},
        {" пробелы по краям ", " пробелы по краям "},
        {"точка с запятой; табуляция\t", "точка с запятой; табуляция\t"},
    };
    // A comma, a quote, CR or LF makes a field quoted, and quotes inside it are doubled. A lone
    // quote thus becomes four: two for itself and two around it. Spaces, semicolons and tabs need
    // no quoting.
    for (const auto& c : cases)
        EXPECT_EQ(DiaryCsv::field(str(c.text)), str(c.field)) << c.text;
}

TEST(DiaryCsv, FilesAreUtf8WithOneHeaderLineCrLfEndsIsoDatesAndExactNumbers) {
    MarchDiary diary;
    const DiaryExtract read = diary.read();
    // Amounts are written with as many digits as it takes to read the same double back, so 1.5 ×
    // 12.3 appears as 18.450000000000003 and 2.5 × 1.1 simply as 2.75. Lines end in CR LF, the
    // last one included.
    EXPECT_EQ(DiaryCsv::entries(read).toStdString(),
              "Дата,Приём пищи,Название,\"Вес, г\",\"Белки, г\",\"Жиры, г\",\"Углеводы, г\",Ккал\r\n"
              "2024-03-04,Завтрак,Овсянка,150,18.450000000000003,9.149999999999999,90.375,528\r\n"
              "2024-03-04,Обед,Борщ,250,2.75,5.5,8.25,124.25\r\n"
              "2024-03-04,Обед,\"Суп, домашний\",300,8.7,6.6000000000000005,15.600000000000001,156\r\n"
              "2024-03-04,Ужин,\"Кефир \"\"Био\"\"\",200,6,2,8,80\r\n"
              "2024-03-07,Перекус,Яблоко,123.45,0.4938,0.4938,12.0981,58.021499999999996\r\n");
    const DiaryDay& fourth = read.days.first();
    // The sums are formatted from the extract instead of being spelt out, because adding doubles
    // may leave digits that nobody would write by hand. Their values are tested with the extract
    // itself.
    const QString sums = QStringLiteral("900,%1,%2,%3,%4")
                             .arg(Numbers::shortest(fourth.prote), Numbers::shortest(fourth.fat),
                                  Numbers::shortest(fourth.carb), Numbers::shortest(fourth.calo));
    // The line break inside the note stays a bare LF between its quotes, while records end in CR
    // LF. The 7th has no body weight and no note, so its line ends in empty fields and not in
    // zeros.
    EXPECT_EQ(QString::fromUtf8(DiaryCsv::days(read)),
              str("Дата,\"Вес, г\",\"Белки, г\",\"Жиры, г\",\"Углеводы, г\",Ккал,\"Лимит, ккал\",\"Вес тела, "
                  "кг\",Заметка\r\n") +
                  QStringLiteral("2024-03-04,") + sums +
                  str(",1850,80.4,\"Тяжёлый день,\nно \"\"в норме\"\"\"\r\n"
                      "2024-03-06,0,0,0,0,0,1850,80.1,\r\n"
                      "2024-03-07,123.45,0.4938,0.4938,12.0981,58.021499999999996,1850,,\r\n"));
    // Makes up for taking the expected text from the same function: each written number must read
    // back as exactly the same double.
    for (const double sum : {fourth.prote, fourth.fat, fourth.carb, fourth.calo})
        EXPECT_EQ(Numbers::shortest(sum).toDouble(), sum);

    // Without a limit its fields are empty; an empty range leaves the header alone.
    DiaryExtract none;
    EXPECT_EQ(DiaryCsv::days(none).toStdString(),
              "Дата,\"Вес, г\",\"Белки, г\",\"Жиры, г\",\"Углеводы, г\",Ккал,"
              "\"Лимит, ккал\",\"Вес тела, кг\",Заметка\r\n");
    DiaryExtract noLimit = read;
    noLimit.limit = 0;
    // The line of the 6th: five sums of 0, an empty limit, the body weight and an empty note. Sums
    // stay 0 while a missing limit is left blank.
    EXPECT_TRUE(DiaryCsv::days(noLimit).contains(",0,0,0,0,0,,80.1,\r\n"));
}

TEST(DiaryCsv, TheDaysFileLiesBesideTheEntriesAndAChosenNameGetsItsSuffix) {
    const struct {
        const char* entries;
        const char* days;
    } files[] = {
        {"diary.csv", "diary-days.csv"},
        {"/home/u/Документы/дневник.CSV", "/home/u/Документы/дневник-days.CSV"},
        {"out/2024.03.csv", "out/2024.03-days.csv"},
        {"diary", "diary-days"},
    };
    // "-days" goes in front of the last suffix, whose spelling is kept. In 2024.03.csv only ".csv"
    // counts as the suffix, and a name without one simply gets "-days" at its end.
    for (const auto& f : files) {
        EXPECT_EQ(DiaryCsv::daysPath(str(f.entries)), str(f.days)) << f.entries;
        // The entries file comes first, then the days file; saving reports its paths in the same
        // order.
        EXPECT_EQ(DiaryExport::filePaths(str(f.entries), DiaryExport::Format::Csv),
                  QStringList({str(f.entries), str(f.days)}));
    }
    EXPECT_EQ(DiaryExport::filePaths(QStringLiteral("a.xlsx"), DiaryExport::Format::Xlsx),
              QStringList{QStringLiteral("a.xlsx")});

    const struct {
        const char* chosen;
        DiaryExport::Format format;
        const char* path;
    } suffixes[] = {
        {"/d/дневник", DiaryExport::Format::Xlsx, "/d/дневник.xlsx"},
        {"/d/дневник.XLSX", DiaryExport::Format::Xlsx, "/d/дневник.XLSX"},
        {"/d/дневник.csv", DiaryExport::Format::Xlsx, "/d/дневник.csv.xlsx"},
        {"/d/дневник", DiaryExport::Format::Csv, "/d/дневник.csv"},
        {"/d/дневник.csv", DiaryExport::Format::Csv, "/d/дневник.csv"},
    };
    // A suffix that already fits is recognised regardless of case and not added twice. The suffix
    // of the other format counts as part of the name, hence "дневник.csv.xlsx".
    for (const auto& s : suffixes)
        EXPECT_EQ(DiaryExport::withSuffix(str(s.chosen), s.format), str(s.path)) << s.chosen;
    // The name is built from the time passed in, as two-digit year, month and day, then hours,
    // minutes and seconds, with zeros filled in.
    EXPECT_EQ(
        DiaryExport::offeredFileName(DiaryExport::Format::Csv, QDateTime(QDate(2024, 3, 5), QTime(9, 8, 7))),
        QStringLiteral("diary-240305-090807.csv"));
}

TEST(DiaryExport, SavesEveryFileOrNoneAndSaysWhere) {
    MarchDiary diary;
    const DiaryExtract read = diary.read();
    TestFolder folder;
    // The folder does not exist yet, so saving has to create it.
    const QString csv = folder.file(QStringLiteral("Документы/дневник.csv"));
    DiaryExport::Result saved = DiaryExport::save(read, DiaryExport::Format::Csv, csv);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    const QString days = folder.file(QStringLiteral("Документы/дневник-days.csv"));
    EXPECT_EQ(saved.paths, QStringList({csv, days}));
    // The message gives the counts of entries and days and then each path on its own line.
    EXPECT_EQ(saved.message, str("Дневник сохранён (записей: 5, дней: 3):\n") + csv + u'\n' + days);
    EXPECT_EQ(readFile(csv), DiaryCsv::entries(read));
    EXPECT_EQ(readFile(days), DiaryCsv::days(read));

    // A disk that fills while the second file is written: both older files stay as they were.
    DiaryExtract longer = read;
    // Only the days grow. The entries file keeps its size and can still be written, so the failure
    // strikes the second file, after the first is already complete.
    longer.days.append(read.days);
    // Adds 200 × 31 = 6200 bytes in UTF-8, far beyond the spare 100 bytes allowed below.
    for (int i = 0; i < 200; ++i)
        longer.days.last().note += QStringLiteral("Длинная заметка. ");
    {
        // Large enough for either of the existing files but not for the longer days file. The
        // limit object lives only within these braces, so the later steps run without it.
        const FileSizeLimit limit(
            static_cast<rlim_t>(std::max(DiaryCsv::entries(read).size(), DiaryCsv::days(read).size())) + 100);
        saved = DiaryExport::save(longer, DiaryExport::Format::Csv, csv);
    }
    EXPECT_FALSE(saved.ok);
    EXPECT_TRUE(saved.message.startsWith(str("Не удалось сохранить «дневник-days.csv» в папке «") +
                                         QDir::toNativeSeparators(folder.file(QStringLiteral("Документы")))))
        << saved.message.toStdString();
    // The entries file was written successfully this time, yet its old version must still be in
    // place: files may be replaced only once all of them are complete.
    EXPECT_EQ(readFile(csv), DiaryCsv::entries(read));
    EXPECT_EQ(readFile(days), DiaryCsv::days(read));
    // Hidden files are listed too, so a temporary file left behind by the failed attempt would be
    // noticed.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("Документы"))).entryList(QDir::Files | QDir::Hidden),
              QStringList({str("дневник-days.csv"), str("дневник.csv")}));

    // A stop asked while the rows are written (the progress throws): no file is replaced.
    for (const DiaryExport::Format format : {DiaryExport::Format::Csv, DiaryExport::Format::Xlsx})
        EXPECT_THROW(DiaryExport::save(longer, format, csv, [](qsizetype) { throw WorkCancelled(); }),
                     WorkCancelled);
    // Both formats were given the same CSV path, so a replacement by either of them would show
    // here.
    EXPECT_EQ(readFile(csv), DiaryCsv::entries(read));
    EXPECT_EQ(readFile(days), DiaryCsv::days(read));

    // A folder that cannot be made: told, nothing written.
    writeFile(folder.file(QStringLiteral("файл")), "x");
    saved =
        DiaryExport::save(read, DiaryExport::Format::Xlsx, folder.file(QStringLiteral("файл/дневник.xlsx")));
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, str("Не удалось сохранить «дневник.xlsx»: не удалось создать папку «") +
                                 QDir::toNativeSeparators(folder.file(QStringLiteral("файл"))) + str("»."));

    // Nothing in the range: nothing written.
    saved = DiaryExport::save(DiaryExtract(), DiaryExport::Format::Xlsx,
                              folder.file(QStringLiteral("пусто.xlsx")));
    // An empty extract is refused before any file is made, so not even a workbook with headings
    // alone appears.
    EXPECT_FALSE(saved.ok);
    EXPECT_EQ(saved.message, str("Нечего сохранять!"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("пусто.xlsx"))));
}
