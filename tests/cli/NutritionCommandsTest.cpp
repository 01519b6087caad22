/*
 * Feeds the totals, fit and norms commands of pelmora-cli with arguments and tab-separated entry
 * lines and compares what they print, down to the last digit. The tests run the command through
 * cli(), which decodes both output streams, and lines() cuts the text into strings. Entries arrive
 * on standard input, while norms works from its options alone. Status 2 goes with a bad argument
 * or a refused fit, status 1 with a bad input line.
 */
#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

CliRun cli(const QStringList& args, const QString& input = QString()) {
    const CliResult run = runCli(args, input.toUtf8());
    return {run.status, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

using Lines = std::vector<std::string>;

// Cuts at each space, so an argument that holds a space cannot be written this way, and two spaces
// in a row would make an empty argument.
QStringList args(const char* line) {
    return QString::fromUtf8(line).split(u' ');
}

// Lines as plain strings, so that a failure prints readable text.
Lines lines(const QString& text) {
    Lines list;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
        list.push_back(line.toStdString());
    return list;
}

} // namespace

TEST(CliTotals, PrintsTheSumsBalanceAndSlotCounts) {
    const CliRun run = cli(args("totals"), QStringLiteral("2\t300\tСуп\t2\t1\t5\t40\n"
                                                          "0\t200\tКаша\t3\t2\t20\t110\n"
                                                          "\n"
                                                          "2\t250\tБорщ\t2\t2\t6\t50\r\n"
                                                          "4\t33.3\tКефир\t3\t1\t4\t40\n"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(lines(run.out),
              (Lines{"count=4", "weight=783.3", "protein=17.999", "fat=12.333", "carb=71.332", "kcal=478.32",
                     "balance=15-24-61", "slot0=1", "slot1=0", "slot2=2", "slot3=0", "slot4=1"}));

    // No input is a valid empty list: the shares come out as 0 although there is no total to
    // divide by.
    const CliRun empty = cli(args("totals"));
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.out.contains(QStringLiteral("count=0\n")));
    EXPECT_TRUE(empty.out.contains(QStringLiteral("balance=0-0-0\n")));
}

// A 1 in the first field keeps the weight of an entry. The bread holds its 200 of the 500 kcal,
// and the two free entries grow from 200 to 300 kcal, a factor of 1.5, so 100 g become 150 g. The
// output drops that field and puts slot 0 before slot 2.
TEST(CliFit, PrintsTheFittedBufferInBufferOrder) {
    const CliRun run = cli(args("fit --limit 500"), QStringLiteral("0\t2\t100\tЯблоко\t0\t0\t10\t100\n"
                                                                   "1\t0\t100\tХлеб\t8\t1\t48\t200\n"
                                                                   "0\t0\t100\tКаша\t3\t2\t20\t100\n"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(lines(run.out), (Lines{"0\t150\tКаша\t3\t2\t20\t100", "0\t100\tХлеб\t8\t1\t48\t200",
                                     "2\t150\tЯблоко\t0\t0\t10\t100"}));
    EXPECT_TRUE(run.err.isEmpty());
}

// The marked bread alone has 200 kcal, over the limit of 100, so no weight of the free entry can
// make the list fit.
TEST(CliFit, ARefusedFitExitsWithTwoAndTheReason) {
    const CliRun run =
        cli(args("fit --limit 100"),
            QStringLiteral("1\t0\t100\tХлеб\t8\t1\t48\t200\n0\t0\t100\tКаша\t3\t2\t20\t100\n"));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(lines(run.err).size(), 1u);
    EXPECT_TRUE(run.err.contains(QStringLiteral("лимит"))) << run.err.toStdString();
}

// 10 * 65 + 6.25 * 170 - 5 * 30 - 161 = 1401.5, and 20% less is 1121.2. The gram norms start from
// the rounded 1121: 30% of it at 4 kcal per gram is 84.075 g of protein.
TEST(CliNorms, PrintsTheLimitGoalLineAndGramNorms) {
    const CliRun calculated =
        cli(args("norms --gender 0 --age 30 --height 170 --weight 65 --mobile 0 --dream 0"));
    ASSERT_EQ(calculated.status, 0) << calculated.err.toStdString();
    EXPECT_EQ(lines(calculated.out),
              (Lines{"activityCalories=1401.5", "goalCalories=1121.2", "calculatedLimit=1121",
                     "effectiveLimit=1121", "goalLine=1402 - 20% = 1121 Ккал", "weightProto=84.075",
                     "weightFat=24.91111111111111", "weightCarb=140.125"}));

    // The limit given by hand replaces the calculated 3311 in the gram norms. The values of
    // --norms count as shares of their sum: 60 of 200 is 30%, so 600 of the 2000 kcal give 150 g
    // of protein.
    const CliRun byHand = cli(args("norms --gender 1 --age 30 --height 180 --weight 80 --mobile 3 --dream 2 "
                                   "--limit 2000 --norms 60 40 100"));
    ASSERT_EQ(byHand.status, 0) << byHand.err.toStdString();
    EXPECT_EQ(lines(byHand.out),
              (Lines{"activityCalories=2759", "goalCalories=3310.7999999999997", "calculatedLimit=3311",
                     "effectiveLimit=2000", "goalLine=2759 + 20% = 3311 Ккал", "weightProto=150",
                     "weightFat=44.44444444444444", "weightCarb=250"}));
}

// A bad argument: status 2, the problem and the usage; a bad input line: status 1, the problem.
TEST(Cli, BadArgumentsAndLinesGetOneLineNamingTheProblem) {
    // --dream is left out, so the first case fails on its absence and the others append it before
    // their own bad part.
    const char* profile = "norms --gender 0 --age 30 --height 170 --weight 65 --mobile 0";
    // Has to outlive cases, which holds only a pointer to its bytes.
    const QByteArray endlessName = "0\t100\t" + QByteArray(100000, 'x') + "\t1\t1\t1\t10\n";
    const struct {
        QString line;
        const char* input;
        const char* named;
        int status;
    } cases[] = {
        {QString::fromLatin1(profile), "", "--dream", 2},
        {QString::fromLatin1(profile) + " --dream 3", "", "--dream", 2},
        {QString::fromLatin1(profile) + " --dream 1 --norms 30 20", "", "--norms", 2},
        {QString::fromLatin1(profile) + " --dream 1 --norms 30 x 50", "", "--norms (жиры)", 2},
        {QString::fromLatin1(profile) + " --dream 1 --limit 12.5", "", "--limit", 2},
        {QString::fromLatin1(profile) + " --dream 1 extra", "", "extra", 2},
        {"norms --gender 0 --age x", "", "--age", 2},
        {"fit", "", "--limit", 2},
        {"fit --limit 500 --limit 400", "", "--limit", 2},
        {"fit --limit 500", "x\t0\t100\tA\t1\t1\t1\t10\n", "отметка", 1},
        {"fit --limit 500", "1\t0\tmany\tA\t1\t1\t1\t10\n", "вес", 1},
        {"totals", "0\t100\tA\t1\t1\t1\n", "строка 1", 1},
        {"totals", "\n5\t100\tA\t1\t1\t1\t10\n", "строка 2", 1},
        {"totals", endlessName.constData(), "строка 1: имя длиннее 500 знаков", 1},
        {"totals --limit 5", "", "--limit", 2},
        {"nosuch", "", "nosuch", 2},
    };
    for (const auto& c : cases) {
        const CliRun run = cli(c.line.split(u' '), QString::fromUtf8(c.input));
        const std::string what = c.line.toStdString();
        EXPECT_EQ(run.status, c.status) << what;
        const auto errLines = lines(run.err);
        ASSERT_FALSE(errLines.empty()) << what;
        EXPECT_TRUE(QString::fromStdString(errLines.front()).contains(QString::fromUtf8(c.named)))
            << what << ": " << run.err.toStdString();
        if (c.status == 1)
            EXPECT_EQ(errLines.size(), 1u) << what << ": " << run.err.toStdString();
        else
            EXPECT_TRUE(run.err.contains(str("Использование: pelmora-cli")))
                << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what;
    }
}

TEST(Cli, ReadsBackWhatItPrintsAndNamesANegativeLimit) {
    // Weights of 1e15 g and more are printed with an exponent; the same text is read back.
    const CliRun huge = cli(args("fit --limit 1000"), QStringLiteral("0\t0\t1e+15\tСоль\t0\t0\t0\t1\n"));
    ASSERT_EQ(huge.status, 0) << huge.err.toStdString();
    const CliRun again = cli(args("totals"), huge.out);
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("kcal=1000\n"))) << again.out.toStdString();
    EXPECT_EQ(cli(args("totals"), QStringLiteral("0\t2.5E3\tСоль\t0\t0\t0\t1\n")).status, 0);
    // 1e999 is beyond the range of a double, so the line is refused instead of being summed as
    // infinity.
    EXPECT_EQ(cli(args("totals"), QStringLiteral("0\t1e999\tСоль\t0\t0\t0\t1\n")).status, 1);

    // -100 has to be taken as the value of --limit and not as another option, so that the message
    // can speak of the limit itself.
    const CliRun negative = cli(args("fit --limit -100"), QStringLiteral("0\t0\t100\tКаша\t3\t2\t20\t100\n"));
    EXPECT_EQ(negative.status, 2);
    EXPECT_TRUE(negative.err.contains(QStringLiteral("Лимит калорий меньше нуля")))
        << negative.err.toStdString();
}
