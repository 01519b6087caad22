// pelmora-cli workbook: writing entries from standard input and reading workbooks back.

#include "CliRunner.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Output is kept as UTF-8 std::string, so it compares directly with the literals below.
struct WorkbookRun {
    int status = -1;
    std::string out;
    std::string err;
};

WorkbookRun workbook(const QStringList& args, const QByteArray& input = QByteArray()) {
    const CliResult run = runCli(QStringList{QStringLiteral("workbook")} + args, input);
    return {run.status, run.out.toStdString(), run.err.toStdString()};
}

// One entry a line, seven fields parted by tabs: a number that only the plan layout keeps, the
// weight, the name and four nutrition values. The third entry has a 2 in front and fractions, to
// show what each layout loses.
const QByteArray entries = "0\t50\tКаша\t12\t6\t60\t350\n"
                           "0\t150\tСыр\t25\t30\t0\t360\n"
                           "2\t200\tСуп\t2.5\t1.2\t6\t45.5\n";

} // namespace

TEST(WorkbookCommand, WritesAndReadsTheThreeLayouts) {
    TestFolder folder;
    const QString plan = folder.file(QStringLiteral("plan-240131-153045.xlsx"));
    WorkbookRun run = workbook(
        {QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("plan"), plan}, entries);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Сохранено 3 продуктов!\n");
    // A plan comes back line for line as it went in. The picked name is the file's name without
    // .xlsx, and the recipe fields are empty or 0.
    run = workbook({QStringLiteral("read"), plan});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "mode=plan\n"
                       "pickedFileName=plan-240131-153045\n"
                       "recipeTitle=\n"
                       "importedRecipeWeight=0\n"
                       "importedRecipeText=\n"
                       "0\t50\tКаша\t12\t6\t60\t350\n"
                       "0\t150\tСыр\t25\t30\t0\t360\n"
                       "2\t200\tСуп\t2.5\t1.2\t6\t45.5\n");

    const QString list = folder.file(QStringLiteral("list.xlsx"));
    ASSERT_EQ(
        workbook({QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("list"), list}, entries)
            .status,
        0);
    // The list layout keeps neither the first field nor the weight: "2, 200, Суп" is read back as
    // "0, 100, Суп", with the nutrition values unchanged.
    run = workbook({QStringLiteral("read"), list});
    EXPECT_NE(run.out.find("mode=list\n"), std::string::npos);
    EXPECT_NE(run.out.find("0\t100\tСуп\t2.5\t1.2\t6\t45.5\n"), std::string::npos) << run.out;

    const QString recipe = folder.file(QStringLiteral("recipes.xlsx"));
    // The weight of 450 differs from the entries' sum, 50 + 150 + 200 = 400, so reading 450 back
    // proves that the option was stored. The --desc text holds a backslash and a letter, not real
    // line breaks, and --per100 takes the four values after it.
    run = workbook({QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("recipe"),
                    QStringLiteral("--name"), QStringLiteral("Борщ \\ суп"), QStringLiteral("--weight"),
                    QStringLiteral("450"), QStringLiteral("--desc"),
                    QStringLiteral("Нарезать\\n\\nВарить\\tчас"), QStringLiteral("--per100"),
                    QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("40"),
                    recipe},
                   entries);
    ASSERT_EQ(run.status, 0) << run.err;
    run = workbook({QStringLiteral("read"), recipe});
    ASSERT_EQ(run.status, 0) << run.err;
    // Values are printed escaped to stay on one line, so the title's single backslash comes out
    // doubled. In the description the blank line is gone and a line break ends the text. Entries
    // keep their weights, but the first field is 0 for all.
    EXPECT_EQ(run.out, "mode=recipe\n"
                       "pickedFileName=recipes\n"
                       "recipeTitle=Борщ \\\\ суп\n"
                       "importedRecipeWeight=450\n"
                       "importedRecipeText=Нарезать\\nВарить\\tчас\\n\n"
                       "0\t50\tКаша\t12\t6\t60\t350\n"
                       "0\t150\tСыр\t25\t30\t0\t360\n"
                       "0\t200\tСуп\t2.5\t1.2\t6\t45.5\n");
}

TEST(WorkbookCommand, RefusalsAndBadArguments) {
    TestFolder folder;
    const QString text = folder.file(QStringLiteral("notes.xlsx"));
    // The extension is right and the content is plain text, so the refusal has to come from
    // looking inside the file.
    writeFile(text, "Сыр;100\n");
    WorkbookRun run = workbook({QStringLiteral("read"), text});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "pelmora-cli workbook: Файл «notes.xlsx» не является книгой Excel (.xlsx).\n");

    const QString out = folder.file(QStringLiteral("out.xlsx"));
    // Status 2 is the default, and only the list case sets 1: its arguments are valid, but its
    // input line has five fields instead of seven. The --per100 case expects the message to name
    // which of the four values is wrong, here the second.
    const struct {
        QStringList args;
        QByteArray input;
        const char* error;
        int status = 2; // a bad argument; 1 for bad input
    } cases[] = {
        {{QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("table"), out},
         entries,
         "--layout"},
        {{QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("plan")},
         entries,
         "не указан файл книги"},
        {{QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("list"), out},
         "0\t100\tСыр\t1\t2\n",
         "строка 1",
         1},
        {{QStringLiteral("write"), QStringLiteral("--layout"), QStringLiteral("recipe"),
          QStringLiteral("--per100"), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("3"),
          QStringLiteral("4"), out},
         entries,
         "--per100 (жиры) — не число"},
        {{QStringLiteral("read")}, QByteArray(), "read читает один файл"},
        {{QStringLiteral("copy")}, QByteArray(), "неизвестное действие"},
    };
    for (const auto& c : cases) {
        run = workbook(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    // Three of the cases name this file, and none may leave it behind, not even the one refused
    // because of its input.
    EXPECT_FALSE(QFile::exists(out));
}

TEST(WorkbookCommand, ADeviceIsRefusedAtOnce) {
    // Reading /dev/zero has no end, so a command that tried to load it first would never answer.
    // The refusal has to come from what the path is, before any content is read.
    const WorkbookRun run = workbook({QStringLiteral("read"), QStringLiteral("/dev/zero")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "pelmora-cli workbook: «zero» не является файлом книги: выберите файл .xlsx.\n");
}
