// What every command of pelmora-cli has in common: --help and --version, the statuses of a bad
// argument and a failure, and one language, Russian, in every text meant for a person.

#include "CliRunner.h"
#include "TestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The commands as `pelmora-cli --help` lists them (each form of a command on its own line).
QStringList listedCommands() {
    const CliResult help = runCli({QStringLiteral("--help")});
    QStringList commands;
    for (const QString& line : QString::fromUtf8(help.out).split(u'\n')) {
        if (line.startsWith(QStringLiteral("  ")))
            commands << line.trimmed().section(u' ', 0, 0);
    }
    commands.removeDuplicates();
    return commands;
}

// The words of `text` in Latin letters, leaving out what is no word of a language: option names,
// the program's and its commands' names, the values options take, names in «» and paths.
QStringList latinWords(QString text, const QStringList& commands) {
    static const QRegularExpression notWords(
        QStringLiteral("pelmora-cli|pelmora|--?[a-z0-9]+|«[^»]*»|/[^\\s:]*|\\b(plan|list|recipe|read|"
                       "write|export|Pelmora|UTF|Excel|man|xlsx|csv|tsv|db|pdf)\\b"));
    text.remove(notWords);
    for (const QString& command : commands)
        text.remove(QRegularExpression(QStringLiteral("\\b%1\\b").arg(command)));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    QStringList found;
    for (auto it = latin.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace

TEST(CliConventions, HelpAndVersionOfTheProgramAndOfEachCommand) {
    const CliResult version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.toStdString(), "pelmora-cli " PELMORA_VERSION "\n");

    const CliResult help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.isEmpty());
    EXPECT_TRUE(help.out.startsWith(str("Использование: pelmora-cli КОМАНДА").toUtf8()));

    const QStringList commands = listedCommands();
    ASSERT_EQ(commands.size(), 9) << commands.join(u' ').toStdString();
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        // Also after other arguments, as with every GNU program; the database is never opened.
        TestFolder home;
        for (const QStringList& args :
             {QStringList{command, QStringLiteral("--help")},
              QStringList{command, QStringLiteral("--db"), QStringLiteral("x"), QStringLiteral("--help")}}) {
            const CliResult run = runCli(args, QByteArray(), home.path());
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
            const QString out = QString::fromUtf8(run.out);
            EXPECT_TRUE(out.startsWith(str("Использование: pelmora-cli ") + command + u' '))
                << run.out.toStdString();
            EXPECT_EQ(latinWords(out, commands), QStringList()) << run.out.toStdString();
        }
        EXPECT_TRUE(QDir(home.path()).isEmpty()) << "a database was made";
    }
    // After "--" a word is a word to search for.
    TestFolder home;
    EXPECT_EQ(runCli({QStringLiteral("search"), QStringLiteral("--"), QStringLiteral("--help")}, QByteArray(),
                     home.path())
                  .status,
              0);
    EXPECT_TRUE(QDir(home.path()).exists(QStringLiteral("Pelmora/b4.db")));
}

// Whatever goes wrong is said in Russian, with the system's errors in words: one line and status 1
// for a failure; the line and the command's usage, status 2, for a bad argument.
TEST(CliConventions, EveryMessageIsRussianAndSaysTheSystemsErrorsInWords) {
    TestDatabase database;
    database.database.connection(); // the file is made by its first use
    TestFolder folder;
    const QString file = folder.file(QStringLiteral("file"));
    writeFile(file, "x");
    const QString missing = folder.file(QStringLiteral("none.xlsx"));
    const QByteArray entry = "0\t100\tКаша\t3\t2\t20\t100\n";
    const struct {
        QStringList args;
        QByteArray input;
        int status;
        const char* says;
    } cases[] = {
        {{}, {}, 2, "pelmora-cli: не указана команда"},
        {{QStringLiteral("eat")}, {}, 2, "pelmora-cli: неизвестная команда «eat»"},
        {{QStringLiteral("--verbose")}, {}, 2, "pelmora-cli: неизвестный параметр «--verbose»"},
        {{QStringLiteral("totals"), QStringLiteral("extra")}, {}, 2, "лишний аргумент «extra»"},
        {{QStringLiteral("totals")}, "0\t100\tКаша\n", 1, "строка 1: нужно 7 полей"},
        {{QStringLiteral("totals")}, "7\t100\tКаша\t3\t2\t20\t100\n", 1, "приём пищи — число от 0 до 4"},
        {{QStringLiteral("fit"), QStringLiteral("--limit"), QStringLiteral("x")},
         entry,
         2,
         "--limit — целое число"},
        {{QStringLiteral("norms")}, {}, 2, "не указан --gender"},
        {{QStringLiteral("search"), QStringLiteral("--scope")}, {}, 2, "после --scope нужно значение"},
        {{QStringLiteral("workbook"), QStringLiteral("read"), missing}, {}, 1, "нет такого файла или папки"},
        {{QStringLiteral("workbook")}, {}, 2, "не указано действие"},
        {{QStringLiteral("day"), QStringLiteral("--date"), QStringLiteral("5.3.2024")},
         {},
         2,
         "дата ГГГГ-ММ-ДД"},
        {{QStringLiteral("day"), QStringLiteral("--db"), missing}, {}, 1, "нет файла базы данных"},
        {{QStringLiteral("backup")}, {}, 2, "не указан файл копии"},
        {{QStringLiteral("backup"), QStringLiteral("--db"), database.database.path(), folder.path()},
         {},
         1,
         "Это папка, а не файл."},
        {{QStringLiteral("shopping"), QStringLiteral("--from"), QStringLiteral("2024-03-04")},
         {},
         2,
         "нужны --from и --to"},
        {{QStringLiteral("shopping"), QStringLiteral("--from"), QStringLiteral("2024-03-04"),
          QStringLiteral("--to"), QStringLiteral("2024-03-05"), QStringLiteral("--pdf"),
          file + QStringLiteral("/list.pdf")},
         {},
         1,
         "часть пути — не папка"},
        {{QStringLiteral("export"), folder.file(QStringLiteral("d.xlsx"))}, {}, 2, "не указан --format"},
        {{QStringLiteral("export"), QStringLiteral("--db"), database.database.path(),
          QStringLiteral("--format"), QStringLiteral("csv"), folder.file(QStringLiteral("d.csv"))},
         {},
         1,
         "Нечего сохранять!"},
    };
    const QStringList commands = listedCommands();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        TestFolder home;
        const CliResult run = runCli(c.args, c.input, home.path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        const QString err = QString::fromUtf8(run.err);
        const QStringList lines = err.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.first().contains(str(c.says))) << run.err.toStdString();
        if (c.status == 1) {
            EXPECT_EQ(lines.size(), 1) << run.err.toStdString();
        } else {
            EXPECT_TRUE(err.contains(str("Использование: pelmora-cli"))) << run.err.toStdString();
        }
        EXPECT_EQ(latinWords(err, commands), QStringList()) << run.err.toStdString();
    }
}
