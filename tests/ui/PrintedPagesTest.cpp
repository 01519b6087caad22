// The printed pages on paper: laid out sheet by sheet, read back from the PDF page by page.

#include "core/shopping/PrintedPages.h"

#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/ShoppingList.h"
#include "print/PageBreaks.h"
#include "print/PrintDocument.h"

#include <QBuffer>
#include <QPageRanges>
#include <QPdfWriter>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// The text of every page of the PDF, as pdftotext lays it out (a row's cells on one line).
QStringList pdfPages(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not be started, so an absent
    // pdftotext ends up here too. ADD_FAILURE records the failure without leaving, and the empty
    // list then trips the size checks of the callers.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << process.readAllStandardError().toStdString();
        return {};
    }
    // pdftotext closes every page with a form feed, so the split leaves an empty piece after the
    // last page: two pages give three pieces. At most one piece is dropped, which makes the size
    // the number of sheets.
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The runs of blanks that -layout puts between columns shrink to one space and empty lines go, so
// the checks can compare a row as plain text and count printed lines by index.
QStringList linesOf(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

QStringList printed(const PrintedPage& page, const TestFolder& folder) {
    const QString pdf = folder.file(QStringLiteral("page.pdf"));
    const QString failure = PrintDocument::writePdf(page, pdf);
    // writePdf answers with the text of the failure; an empty string counts as success.
    if (!failure.isEmpty()) {
        ADD_FAILURE() << failure.toStdString();
        return {};
    }
    return pdfPages(pdf);
}

// A day of `count` entries over the five slots; every third has a name long enough to wrap onto
// three lines, ending in its own mark, so a row split at a sheet's foot shows.
QList<Eat> longDay(int count) {
    QList<Eat> entries;
    for (int i = 0; i < count; ++i) {
        QString name = QStringLiteral("Продукт %1").arg(i);
        if (i % 3 == 1)
            name += QStringLiteral(" с названием из многих слов, которое не помещается в одну строку "
                                   "и переносится на следующие строки до самого конца хвост%1")
                        .arg(i);
        // i * 5 / count hands out the slots in order, in whole numbers: of 40 entries, 0 to 7 get
        // slot 0, 8 to 15 get slot 1, and the last, 195 / 40, gets slot 4.
        entries.append(makeEat(name, 100 + i, 1, 1, 1, 50, i * 5 / count));
    }
    return entries;
}

struct SheetCheck {
    QString head;     // the column heads' line
    QString lastHead; // the amount column that ends it
};

// What every sheet of a table must show: the title (the first sheet in full), the column heads,
// no box apart from its row, no heading as the sheet's last row, no total without a row above it.
void expectWholeRows(const QStringList& pages, const QString& title, const SheetCheck& check, int boxes) {
    // A failed ASSERT leaves only this function; the calling test goes on.
    ASSERT_FALSE(pages.isEmpty());
    int boxesSeen = 0;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The whole text of the sheet goes with every failure below, since a single line does not
        // show where the sheet broke.
        SCOPED_TRACE(QStringLiteral("sheet %1:\n%2").arg(p + 1).arg(pages[p]).toStdString());
        const QStringList lines = linesOf(pages[p]);
        // Guards the fixed indexes below, which reach up to lines[2] on the first sheet.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[0], title);
        EXPECT_TRUE(lines[p == 0 ? 2 : 1].startsWith(QStringLiteral("Продукт Вес ") + check.lastHead))
            << "the column heads on every sheet";
        EXPECT_EQ(lines.last(), QString::number(p + 1)) << "the sheet's number at its foot";
        // rowSinceHeading starts true so that a sheet without any heading passes; a slot's name
        // clears it and the next row sets it again. rowOnSheet starts false, so a total met before
        // the sheet's first row fails.
        bool rowSinceHeading = true;
        bool rowOnSheet = false;
        for (const QString& line : lines) {
            if (line.contains(QChar(PrintedPages::emptyBox))) {
                ++boxesSeen;
                rowSinceHeading = true;
                rowOnSheet = true;
                EXPECT_TRUE(line.contains(QStringLiteral(" г ")))
                    << "a box apart from its row: " << line.toStdString();
            } else if (line.startsWith(QStringLiteral("Итого:"))) {
                EXPECT_TRUE(rowOnSheet) << "the total alone on a sheet";
            }
            for (const QString& slot :
                 {QStringLiteral("Завтрак"), QStringLiteral("Перекус"), QStringLiteral("Обед"),
                  QStringLiteral("Полдник"), QStringLiteral("Ужин")}) {
                // The whole line has to equal the slot's name, so a row that merely contains the
                // word is not taken for a heading.
                if (line == slot)
                    rowSinceHeading = false;
            }
        }
        EXPECT_TRUE(rowSinceHeading) << "a meal slot's name as the sheet's last row";
        // A wrapped name ends on the sheet it begins on.
        for (const QString& line : lines) {
            const qsizetype at = line.indexOf(QStringLiteral("Продукт "));
            if (at < 0 || !line.contains(QChar(PrintedPages::emptyBox)))
                continue;
            // «Продукт » is 8 characters long, so the number runs from at + 8 to the next blank.
            // It is kept as text because the shopping list pads it: «07» gives 7, and 7 % 3 is 1,
            // but the mark to look for is «хвост07».
            const QString number = line.mid(at + 8).section(u' ', 0, 0);
            if (number.toInt() % 3 == 1) {
                EXPECT_TRUE(pages[p].contains(QStringLiteral("хвост") + number))
                    << "the row of Продукт " << number.toStdString() << " split";
            }
        }
    }
    // Summed over all the sheets: a lost row makes the sum too small, a row printed twice makes it
    // too large.
    EXPECT_EQ(boxesSeen, boxes) << "every row printed once";
}

} // namespace

TEST(PageBreaks, RowsStayWholeHeadingsGoWithTheRowAfterAndTotalsWithTheRowBefore) {
    using Kind = PrintedPage::Kind;
    constexpr Kind E = Kind::Entry;
    constexpr Kind H = Kind::Heading;
    constexpr Kind T = Kind::Total;
    // The expected starts are the index of the first row on each sheet. In the case of a total
    // with a heading, rows 0 to 3 fill a sheet of 4 and the total would begin the next; it takes
    // row 3 along, which would leave the heading at 2 last, so the break moves back to 2. With a
    // heading first on a sheet of 1, moving back would leave that sheet empty, so the break stays
    // at 1.
    const struct {
        const char* what;
        QList<double> heights;
        QList<Kind> kinds;
        double first;
        double later;
        QList<qsizetype> starts;
    } cases[] = {
        {"all on one sheet", {1, 1, 1}, {E, E, E}, 3, 5, {0}},
        {"a row that does not fit goes whole", {1, 1, 2, 1}, {E, E, E, E}, 3, 3, {0, 2}},
        {"the first sheet is shorter (the title)", {1, 1, 1, 1, 1}, {E, E, E, E, E}, 2, 3, {0, 2}},
        {"a heading never ends a sheet", {1, 1, 1, 1}, {E, E, H, E}, 3, 3, {0, 2}},
        {"a total takes the last row along", {1, 1, 1, 1}, {E, E, E, T}, 3, 3, {0, 2}},
        {"a total takes its row and that row's heading", {1, 1, 1, 1, 1}, {E, E, H, E, T}, 4, 4, {0, 2}},
        {"a sheet keeps a row even against the rules", {1, 1, 1}, {H, E, E}, 1, 3, {0, 1}},
        {"a row taller than a sheet stands alone", {1, 9, 1}, {E, E, E}, 3, 3, {0, 1, 2}},
        {"no rows", {}, {}, 3, 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PageBreaks::sheetStarts(c.heights, c.kinds, c.first, c.later), c.starts);
    }
}

TEST(PrintedPages, ADayOverManySheetsKeepsEveryRowWholeWithTheHeadsOnEverySheet) {
    const std::int64_t day = DayArithmetic::dayNumber(QDate(2024, 3, 5), QTimeZone::systemTimeZone());
    const QString title = PrintedPages::dayTitle(day);
    // Around the counts where a sheet ends just before the total or after a slot's name.
    for (int count = 40; count <= 70; count += 3) {
        SCOPED_TRACE(count);
        // A new folder for each count, because printed() writes to the same file name on every
        // call.
        TestFolder folder;
        const QStringList pages = printed(PrintedPages::entryList(title, longDay(count)), folder);
        ASSERT_GE(pages.size(), 2);
        EXPECT_TRUE(linesOf(pages[0]).value(1).startsWith(QStringLiteral("Продуктов: %1").arg(count)));
        // The title was made by dayTitle but is compared with fixed text here, so the wording of
        // the date is checked as well.
        expectWholeRows(pages, QStringLiteral("План питания: 05 марта 2024, Вт."),
                        {{}, QStringLiteral("Ккал")}, count);
        EXPECT_TRUE(pages.last().contains(QStringLiteral("Итого:")));
    }
}

TEST(PrintedPages, AShoppingListOverManySheetsNamesItsDaysWithTheirYears) {
    QList<Eat> planned;
    for (int i = 0; i < 90; ++i) {
        QString name = QStringLiteral("Продукт %1").arg(i, 2, 10, QChar(u'0'));
        if (i % 3 == 1)
            name += QStringLiteral(" с названием из многих слов, которое не помещается в одну строку "
                                   "и переносится на следующие строки до самого конца хвост%1")
                        .arg(i, 2, 10, QChar(u'0'));
        planned.append(makeEat(name, 10 + i, 1, 1, 1, 1));
    }
    const QList<ShoppingRow> rows = Shopping::build(planned, {}, Shopping::RecipeView::Ingredients);
    // Six days after 28.12.2024 is 03.01.2025, so these seven days cross the end of the year and
    // the title has to give both years.
    const std::int64_t first = DayArithmetic::dayNumber(QDate(2024, 12, 28), QTimeZone::systemTimeZone());
    const QString title = Shopping::title(first, first + 6);
    ASSERT_EQ(title, QStringLiteral("Список покупок 28.12.2024 – 03.01.2025"));
    TestFolder folder;
    const QStringList pages = printed(PrintedPages::shoppingList(title, rows, {}), folder);
    ASSERT_GE(pages.size(), 2);
    // No two planned entries share a name, so each of the 90 is expected to keep a row of its own.
    expectWholeRows(pages, title, {{}, QStringLiteral("Дней")}, 90);
}

TEST(PrintedPages, OnlyTheSheetsAskedForArePrintedWithTheirOwnNumbers) {
    TestFolder folder;
    QByteArray bytes;
    {
        // Writer and buffer live in this block only: both are gone, the writer first, before the
        // bytes are copied to a file.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(300);
        QPageRanges ranges;
        // Page ranges count from 1, so this asks for the second sheet alone.
        ranges.addPage(2);
        writer.setPageRanges(ranges);
        ASSERT_TRUE(PrintDocument::print(
            PrintedPages::entryList(QStringLiteral("Рацион питания: Будни"), longDay(80)), writer));
    }
    const QString pdf = folder.file(QStringLiteral("second.pdf"));
    writeFile(pdf, bytes);
    const QStringList pages = pdfPages(pdf);
    // The file holds a single page, yet the number at its foot must be the sheet's place in the
    // whole document.
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = linesOf(pages[0]);
    EXPECT_EQ(lines.value(0), QStringLiteral("Рацион питания: Будни"));
    EXPECT_EQ(lines.last(), QStringLiteral("2"));
    // The blank after 0 ends the number, so only the very first entry can match.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Продукт 0 "))) << "the first sheet's rows";
}
