// pelmora-cli shopping: the shopping list of a range of days as TSV, and its printed page as PDF.

#include "CliRunner.h"
#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/store/Name4.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Entries are stored by day number while the command is given calendar dates. Both have to mean
// the same day, hence the system time zone.
std::int64_t dayNumberOf(int year, int month, int day) {
    return DayArithmetic::dayNumber(QDate(year, month, day), QTimeZone::systemTimeZone());
}

// Three planned days from 2024-03-04: a soup recipe (cooked weight 1000 g) and plain foods,
// one of them written in two spellings.
struct PlannedWeek {
    TestDatabase s;
    QString path;
    PlannedWeek() {
        // The ingredients weigh 350 g raw against 1000 g cooked. Shares are taken of the cooked
        // weight: 500 g eaten is half the recipe, so 100 g of beetroot and 75 g of cabbage.
        Name4 soup;
        soup.name = QStringLiteral("Борщ");
        soup.weight = 1000;
        s.stores.recipes.createRecipe(soup, {makeEat(QStringLiteral("Свёкла"), 200, 1, 0, 9, 40),
                                             makeEat(QStringLiteral("Капуста"), 150, 1, 0, 5, 27)});
        // The bread on the 9th lies one day past the range the tests ask for and must stay out of
        // the list. Nothing but the name "Борщ" ties these entries to the recipe.
        const struct {
            int dayOfMonth;
            const char* name;
            double weight;
        } planned[] = {{4, "Борщ", 300}, {4, "Кефир", 200}, {5, "кефир", 250},
                       {6, "Борщ", 200}, {6, "Свекла", 10}, {9, "Хлеб", 100}};
        for (const auto& p : planned) {
            Eat e = makeEat(QString::fromUtf8(p.name), p.weight, 3, 2, 4, 50, 2);
            e.day = dayNumberOf(2024, 3, p.dayOfMonth);
            s.stores.day.saveEntry(e);
        }
        path = s.database.path();
    }
};

CliResult shopping(const QStringList& args) {
    return runCli(QStringList{QStringLiteral("shopping")} + args);
}

// Needs the pdftotext program on the PATH; the final "-" sends the text to standard output, and
// -layout keeps the cells of a row on one line. A failure is returned as text instead of stopping
// the test, so the caller's checks fail and print the reason.
QString pdfText(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ShoppingCommand, PrintsTheListOfTheRangeAsTsvWithRecipesExpandedOrAsDishes) {
    PlannedWeek week;
    // Both ends of the range count: the entries of the 4th, its first day, are in the sums.
    const QStringList range = {QStringLiteral("--db"),   week.path,
                               QStringLiteral("--from"), QStringLiteral("2024-03-04"),
                               QStringLiteral("--to"),   QStringLiteral("2024-03-08")};
    // The last column counts different days, not entries: beetroot comes from three entries (soup
    // on the 4th and 6th, plain on the 6th) yet shows 2. The two spellings of kefir add up to 200
    // + 250 = 450 g under the first one.
    const CliResult ingredients = shopping(range);
    ASSERT_EQ(ingredients.status, 0) << ingredients.err.toStdString();
    // Soup 300 + 200 g of 1000 g: half of its cabbage and beetroot; "Свекла" joins "Свёкла".
    EXPECT_EQ(ingredients.out.toStdString(), "Капуста\t75\t2\n"
                                             "Кефир\t450\t2\n"
                                             "Свёкла\t110\t2\n");
    // With --dishes the soup stays one row of 300 + 200 = 500 g. The 10 g of beetroot then stand
    // alone, in the spelling of their own entry and with one day.
    const CliResult dishes = shopping(range + QStringList{QStringLiteral("--dishes")});
    ASSERT_EQ(dishes.status, 0) << dishes.err.toStdString();
    EXPECT_EQ(dishes.out.toStdString(), "Борщ\t500\t2\n"
                                        "Кефир\t450\t2\n"
                                        "Свекла\t10\t1\n");
    // A range with nothing planned is a valid question: success and empty output.
    const CliResult empty =
        shopping({QStringLiteral("--db"), week.path, QStringLiteral("--from"), QStringLiteral("2024-04-01"),
                  QStringLiteral("--to"), QStringLiteral("2024-04-30")});
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.out.isEmpty());
}

TEST(ShoppingCommand, BadArgumentsGiveTheUsageAndStatusTwo) {
    PlannedWeek week;
    const QString db = week.path;
    // In order: no --to, a date not in ISO form, a range that ends before it starts, --pdf without
    // a file, an unknown option, --from given twice, and a stray word. The database is valid in
    // each case, so the arguments alone cause the refusal.
    const QList<QStringList> cases = {
        {QStringLiteral("--from"), QStringLiteral("2024-03-04")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-04"), QStringLiteral("--to"),
         QStringLiteral("4.3.2024")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-08"), QStringLiteral("--to"),
         QStringLiteral("2024-03-04")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-04"), QStringLiteral("--to"),
         QStringLiteral("2024-03-08"), QStringLiteral("--pdf")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-04"), QStringLiteral("--to"),
         QStringLiteral("2024-03-08"), QStringLiteral("--colour")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-04"), QStringLiteral("--from"),
         QStringLiteral("2024-03-05"), QStringLiteral("--to"), QStringLiteral("2024-03-08")},
        {QStringLiteral("--from"), QStringLiteral("2024-03-04"), QStringLiteral("--to"),
         QStringLiteral("2024-03-08"), QStringLiteral("stray")},
    };
    for (const QStringList& args : cases) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult run = shopping(QStringList{QStringLiteral("--db"), db} + args);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(str("Использование: pelmora-cli shopping")))
            << run.err.toStdString();
    }
    // These arguments are well formed and only the file is absent, so the status is 1, a failure,
    // and not 2.
    const CliResult missing =
        shopping({QStringLiteral("--db"), db + QStringLiteral(".missing"), QStringLiteral("--from"),
                  QStringLiteral("2024-03-04"), QStringLiteral("--to"), QStringLiteral("2024-03-08")});
    EXPECT_EQ(missing.status, 1);
}

TEST(ShoppingCommand, ThePdfHoldsEveryRowAndIsWrittenWithoutADisplay) {
    PlannedWeek week;
    TestFolder out;
    const QString pdf = out.file(QStringLiteral("покупки.pdf"));
    // No display and no platform chosen: the command picks the offscreen one itself.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    // Only a copy of the environment is changed; the rest of it is handed on to the command.
    // QProcess is used directly here because the environment has to be set before the start.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        bare.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(bare);
    // The file name is Cyrillic, so this also checks that such a path survives the command line.
    process.start(QStringLiteral(PELMORA_CLI),
                  {QStringLiteral("shopping"), QStringLiteral("--db"), week.path, QStringLiteral("--from"),
                   QStringLiteral("2024-03-04"), QStringLiteral("--to"), QStringLiteral("2024-03-08"),
                   QStringLiteral("--pdf"), pdf});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    ASSERT_TRUE(readFile(pdf).startsWith("%PDF"));

    const QString text = pdfText(pdf);
    // The title writes the dates as day.month.year although the arguments were in ISO form.
    EXPECT_TRUE(text.contains(QStringLiteral("Список покупок 04.03.2024 – 08.03.2024")))
        << text.toStdString();
    for (const char* row : {"Капуста", "Кефир", "Свёкла"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(row))) << row << "\n" << text.toStdString();
    // The same amounts as in the TSV test, now with the unit. They are looked for anywhere in the
    // text, so this does not tie an amount to its row.
    for (const char* grams : {"75 г", "450 г", "110 г"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(grams))) << grams;
    // The page number stands alone on the last line of the page.
    QStringList lines;
    // pdftotext ends a page with a form feed. Trimming removes it along with spaces, so what is
    // left of it counts as an empty line and the page number stays last.
    for (const QString& line : text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    ASSERT_FALSE(lines.isEmpty());
    // A last line of "1" also means that the whole list fitted on one page.
    EXPECT_EQ(lines.last(), QStringLiteral("1"));
}

TEST(ShoppingCommand, ThePdfIsNeverWrittenOverTheDatabaseItReads) {
    PlannedWeek week;
    const QByteArray before = readFile(week.path);
    // The same file by another spelling of its path.
    const QString sameFile = QFileInfo(week.path).path() + QStringLiteral("/./b4.db");
    // The link ends in .pdf, so a check of the extension or of the path's text would let it
    // through; the command has to find out which file it leads to.
    const QString link = week.s.folder.file(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(week.path, link));
    for (const QString& out : {week.path, sameFile, link}) {
        SCOPED_TRACE(out.toStdString());
        const CliResult run = shopping({QStringLiteral("--db"), week.path, QStringLiteral("--from"),
                                        QStringLiteral("2024-03-04"), QStringLiteral("--to"),
                                        QStringLiteral("2024-03-08"), QStringLiteral("--pdf"), out});
        // The arguments are in order, so the refusal is a failure with status 1 and not a usage
        // error.
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(QString::fromUtf8(run.err).contains(str("это файл базы данных")))
            << run.err.toStdString();
    }
    // Compared after all three tries, byte for byte, so a refusal that came after a partial write
    // would show here.
    EXPECT_EQ(readFile(week.path), before);
}
