/*
 * Runs the real pelmora-cli search command against small databases and checks its exit status,
 * standard output and standard error. A test fills a database through its own connection, then
 * passes the file's path to the command, which opens the file itself, so rows have to be committed
 * before the run. Expected lines are written out by hand for a few foods. For a large generated
 * catalogue they are computed in-process with ProductSearch, and the two texts are compared.
 */
#include "CliRunner.h"
#include "TestSupport.h"
#include "core/app/Numbers.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QRandomGenerator>

#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

namespace {

struct SearchRun {
    int status = -1;
    QString out;
    QString err;
};

// Puts "search" before the arguments and gives the command an empty standard input. The bytes it
// prints are decoded as UTF-8, so tests compare text, Cyrillic included.
SearchRun search(const QStringList& args, const QString& dataHome = QString()) {
    const CliResult run = runCli(QStringList{QStringLiteral("search")} + args, QByteArray(), dataHome);
    return {run.status, QString::fromUtf8(run.out), QString::fromUtf8(run.err)};
}

// A database whose catalogue holds a few known foods.
struct SearchDatabase {
    TestDatabase s;
    QString path;
    SearchDatabase() {
        Connection& db = s->database.connection();
        // The three catalogue tables are emptied first, so that the exact output below depends on
        // these five rows alone.
        for (const char* table : {"name4", "food2", "food"})
            Sql::remove(db, QString::fromLatin1(table));
        // All rows get the same nutrition values, so results differ by name and source only. The
        // milk stands in two tables on purpose, to show that such a name is printed once.
        const struct {
            const char* table;
            const char* name;
        } foods[] = {{"food", "Свёкла отварная"},
                     {"food2", "Свекла тёртая"},
                     {"name4", "Салат из свёклы"},
                     {"food", "Молоко 2,5%"},
                     {"food2", "Молоко 2,5%"}};
        for (const auto& f : foods)
            Sql::rawUpdate(
                db,
                QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, 1.5, 0.1, 8.8, 42)")
                    .arg(QString::fromLatin1(f.table)),
                {str(f.name)});
        path = s->database.path();
    }
};

} // namespace

TEST(CliSearch, PrintsOneLineAResult) {
    SearchDatabase database;
    // The upper-case query with Е has to find "свёклы", "Свекла" and "Свёкла", so neither case nor
    // the dots of Ё may matter. The first column here is 1 for the name4 row, 2 for the food2 row
    // and 3 for the food row.
    const SearchRun beets = search({QStringLiteral("--db"), database.path, str("СВЕКЛ")});
    ASSERT_EQ(beets.status, 0) << beets.err.toStdString();
    EXPECT_EQ(beets.out.toStdString(), "1\tСалат из свёклы\t1.5\t0.1\t8.8\t42\n"
                                       "2\tСвекла тёртая\t1.5\t0.1\t8.8\t42\n"
                                       "3\tСвёкла отварная\t1.5\t0.1\t8.8\t42\n");
    EXPECT_TRUE(beets.err.isEmpty()) << beets.err.toStdString();

    // Two words in either order; a name in two sources once; the scope picks the source.
    const SearchRun salad = search({QStringLiteral("--db"), database.path, str("свекл"), str("сал")});
    // Every word has to match: three names hold "свекл", but only the salad holds "сал" as well.
    EXPECT_EQ(salad.out.toStdString(), "1\tСалат из свёклы\t1.5\t0.1\t8.8\t42\n");
    const SearchRun milk = search({QStringLiteral("--db"), database.path, str("молоко")});
    EXPECT_EQ(milk.out.count(u'\n'), 1);
    const SearchRun ownOnly = search({QStringLiteral("--scope"), QStringLiteral("2"), QStringLiteral("--db"),
                                      database.path, str("свекл")});
    EXPECT_EQ(ownOnly.out.toStdString(), "2\tСвекла тёртая\t1.5\t0.1\t8.8\t42\n");
    // Finding nothing is a success with empty output, not an error.
    const SearchRun nothing = search({QStringLiteral("--db"), database.path, str("щавель")});
    EXPECT_EQ(nothing.status, 0);
    EXPECT_TRUE(nothing.out.isEmpty());
}

TEST(CliSearch, WithoutADatabaseGivenItUsesTheUsersOne) {
    // The home folder starts without a database, so the file checked below can only come from this
    // run. With no words given the command still prints foods.
    TestFolder home;
    const SearchRun run = search({}, home.path());
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.isEmpty());
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral("Pelmora/b4.db"))));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(CliSearch, BadArgumentsAreNamed) {
    SearchDatabase database;
    // Covers a scope out of range, one that is no number, a missing value, an option given twice
    // (even with the same valid path), a database file that does not exist, and an unknown option.
    const struct {
        QStringList args;
        const char* named;
        int status; // 2: a bad argument, with the usage; 1: a failure
    } cases[] = {
        {{QStringLiteral("--scope"), QStringLiteral("4")}, "--scope", 2},
        {{QStringLiteral("--scope"), QStringLiteral("x")}, "--scope", 2},
        {{QStringLiteral("--scope")}, "--scope", 2},
        {{QStringLiteral("--db"), database.path, QStringLiteral("--db"), database.path}, "--db", 2},
        {{QStringLiteral("--db"), QDir(database.s.folder.path()).filePath(QStringLiteral("none.db"))},
         "none.db",
         1},
        {{QStringLiteral("--limit"), QStringLiteral("5")}, "--limit", 2},
    };
    for (const auto& c : cases) {
        const SearchRun run = search(c.args);
        EXPECT_EQ(run.status, c.status) << c.named;
        EXPECT_TRUE(run.out.isEmpty()) << c.named;
        // A bad argument prints two lines, the message and the usage; a failure prints the message
        // alone. The message comes first and has to name the culprit.
        EXPECT_EQ(run.err.count(u'\n'), c.status == 2 ? 2 : 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.section(u'\n', 0, 0).contains(QString::fromUtf8(c.named)))
            << run.err.toStdString();
        EXPECT_EQ(run.err.contains(str("Использование: pelmora-cli search")), c.status == 2)
            << run.err.toStdString();
    }
}

TEST(CliSearch, AFailedSearchIsToldInRussianWithWhatToDo) {
    SearchDatabase data;
    // The table still exists but lacks the expected columns, so the file opens and the query
    // itself fails. The message must give the file's path and SQLite's own words in brackets.
    data.s->database.connection().exec("drop table food; create table food (x)");
    const SearchRun wrongColumns = search({QStringLiteral("--db"), data.path, str("молоко")});
    EXPECT_EQ(wrongColumns.status, 1);
    EXPECT_TRUE(wrongColumns.err.contains(str("устроена не так, как ожидает программа")))
        << wrongColumns.err.toStdString();
    EXPECT_TRUE(wrongColumns.err.contains(QDir::toNativeSeparators(data.path)));
    EXPECT_TRUE(wrongColumns.err.contains(str("(no such column: "))) << wrongColumns.err.toStdString();
}

// The command reads the names for its one query as it goes; the window keeps them. Both give the
// same lines, on a catalogue of names alike in many ways: cases, Ё and Е, repeated names with
// other values, a few null names and values that are not numbers.
TEST(CliSearch, FindsWhatTheWindowsSearchFinds) {
    TestDatabase s;
    Connection& db = s->database.connection();
    db.exec("PRAGMA synchronous = OFF");
    const char* const parts[] = {"Молоко", "молоко", "Сыр",  "сырок",   "Свёкла",  "СВЕКЛА",  "ёжик", "Milk",
                                 "MILK",   "a_c",    "100%", "жареный", "твёрдый", "Твердый", "с"};
    // A fixed seed gives the same catalogue on each run, so a mismatch can be reproduced.
    QRandomGenerator random(5);
    {
        SQLite::Transaction transaction(db);
        // Fifteen parts give at most 225 different pairs, so 3000 rows repeat names many times
        // over.
        for (int i = 0; i < 3000; ++i) {
            QString name = str(parts[random.bounded(int(std::size(parts)))]) + u' ' +
                           str(parts[random.bounded(int(std::size(parts)))]);
            // Ten rows get a null name (5, 305, ... 2705). For each of them i % 10 is 5 and i % 3
            // is 2, so all ten land in food.
            const QVariant stored = i % 300 == 5 ? QVariant() : QVariant(name);
            const QVariant prote =
                i % 700 == 9 ? QVariant(QStringLiteral("много")) : QVariant(random.bounded(3));
            // This gives 300 rows to name4, 900 to food2 and 1800 to food. The five text values
            // fall in both food2 (rows 9 and 2109) and food, so scope 2 meets them too.
            const char* table = i % 10 == 0 ? "name4" : i % 3 == 0 ? "food2" : "food";
            Sql::rawUpdate(
                db,
                QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, 2, 3, 4)")
                    .arg(QString::fromLatin1(table)),
                {stored, prote});
        }
        transaction.commit();
    }
    const auto windowLines = [&](int scope, const QString& query) {
        QString lines;
        for (const Food& food : ProductSearch::find(db.searchIndex(), scope, ProductSearch::wordsOf(query)))
            lines += QString::number(food.id) + u'\t' + food.name + u'\t' + Numbers::shortest(food.prote) +
                     u'\t' + Numbers::shortest(food.fat) + u'\t' + Numbers::shortest(food.carb) + u'\t' +
                     Numbers::shortest(food.calo) + u'\n';
        return lines;
    };
    // The underscore and the percent sign are wildcards in SQL's LIKE, and here they have to be
    // matched as plain characters. The empty query asks for everything.
    const char* const queries[] = {"",    "молоко", "СВЕКЛ",     "ёж",    "milk сыр",
                                   "a_c", "100%",   "твердый с", "щавель"};
    for (const char* query : queries) {
        for (const int scope : {0, 2}) {
            SCOPED_TRACE(std::string(query) + " scope " + std::to_string(scope));
            // The "--" ends the options, and the whole query goes as one argument, so "milk сыр"
            // has to be split into words by the command itself.
            const SearchRun run =
                search({QStringLiteral("--scope"), QString::number(scope), QStringLiteral("--db"),
                        s->database.path(), QStringLiteral("--"), str(query)});
            ASSERT_EQ(run.status, 0) << run.err.toStdString();
            EXPECT_EQ(run.out, windowLines(scope, str(query)));
        }
    }
}
