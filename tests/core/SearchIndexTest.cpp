#include "core/store/SearchIndex.h"

#include "TestSupport.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/ProductStore.h"
#include "core/store/SqlAccess.h"

#include <QFile>
#include <QRandomGenerator>

#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

namespace {

QString str(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const char* const catalogueTables[] = {"name4", "food2", "food"};

// The search as it was before the index: the query of the scope, repeated names dropped.
QList<Food> plainFind(SQLite::Database& db, int scope, const ProductSearch::Words& words) {
    const QString first = QLatin1Char('%') + words.first + QLatin1Char('%');
    const QString second = QLatin1Char('%') + words.second + QLatin1Char('%');
    const QVariantList args =
        scope == 0 ? QVariantList{first, second, first, second, first, second} : QVariantList{first, second};
    QList<Food> foods;
    QString lastName;
    for (const RowMap& row : Sql::rawQuery(db, ProductSearch::sqlText(scope), args)) {
        Food food = Food::fromRow(row);
        if (food.name == lastName)
            continue;
        lastName = food.name;
        foods.append(std::move(food));
    }
    return foods;
}

// Query texts: fixed ones, and made from the names: words, their pieces and pairs with the next
// word, in the letter cases and with the wildcards a user types; `count` in all.
QStringList queriesFrom(const QStringList& names, QRandomGenerator& random, int count) {
    QStringList queries = {str(""),        str("щавель"),  str("zzz"),        str("щз"),  str("%"),
                           str("_"),       str("%%%"),     str("мол%ко"),     str("с_р"), str("ё"),
                           str("ЁЖ"),      str("*"),       str("[ab]"),       str("a?c"), str("ный"),
                           str("ый"),      str("свекла"),  str("СВЁКЛА"),     str("100"), str("1 0"),
                           str("мол сыр"), str("%ый ова"), str("сыр твердый")};
    while (queries.size() < count) {
        const QStringList words = names[random.bounded(int(names.size()))].split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        const qsizetype i = random.bounded(int(words.size()));
        const QString& word = words[i];
        switch (random.bounded(6)) {
        case 0:
            queries << word.toLower();
            break;
        case 1:
            queries << word.toUpper();
            break;
        case 2:
            queries << word.mid(random.bounded(int(word.size())), 1 + random.bounded(int(word.size())));
            break;
        case 3:
            queries << word.left(2) + QLatin1Char('%') + word.mid(3);
            break;
        case 4:
            queries << word.left(3) + u'_' + word.mid(4);
            break;
        default:
            queries << word + u' ' + words.value(i + 1, words.front()).left(4);
            break;
        }
    }
    return queries;
}

// Every query in every scope finds what the plain query finds, row for row.
void expectSameAsPlainSearch(SQLite::Database& db, const QStringList& queries) {
    ASSERT_TRUE(SearchIndex::exists(db));
    for (const QString& query : queries) {
        const ProductSearch::Words words = ProductSearch::wordsOf(query);
        for (int scope = 0; scope < ProductSearch::scopeCount; ++scope) {
            ASSERT_EQ(ProductSearch::find(db, scope, words), plainFind(db, scope, words))
                << query.toStdString() << " scope " << scope;
        }
    }
}

QStringList allNames(SQLite::Database& db) {
    QStringList names;
    for (const char* table : catalogueTables) {
        for (const RowMap& row : Sql::rawQuery(db, QStringLiteral("select name from %1").arg(str(table))))
            names << row.value(QStringLiteral("name")).toString();
    }
    return names;
}

// Generated names that make the two ways differ if they can: names repeated within a table and
// across tables with other values, Ё and ё, Latin in both cases, GLOB's special characters, short
// and null names, and enough rows that common words take the ordered scan.
void fillGenerated(SQLite::Database& db, QRandomGenerator& random) {
    const char* const parts[] = {"Молоко",  "молоко",   "Сыр",      "сырок", "Свёкла", "СВЕКЛА", "ёжик",
                                 "Ёлка",    "твёрдый",  "Твердый",  "Milk",  "MILK",   "milk",   "Cheese",
                                 "a*c",     "a?c",      "[ab]",     "100%",  "50_50",  "Щи",     "ж",
                                 "Овсянка", "жареный",  "копчёный", "с",     "ый",     "ЫЙ",     "Ё",
                                 "ё",       "Пельмени", "домашние", "  "};
    Sql::rawUpdate(db, QStringLiteral("delete from name4"));
    Sql::rawUpdate(db, QStringLiteral("delete from food2"));
    Sql::rawUpdate(db, QStringLiteral("delete from food"));
    SQLite::Transaction transaction(db);
    for (int i = 0; i < 8000; ++i) {
        QString name;
        const int count = 1 + random.bounded(3);
        for (int k = 0; k < count; ++k)
            name += (k ? QStringLiteral(" ") : QString()) + str(parts[random.bounded(int(std::size(parts)))]);
        if (i % 2 == 0)
            name += str(" жареный"); // common enough that the index leaves too many candidates
        if (random.bounded(3) == 0)
            name += QStringLiteral(" %1").arg(random.bounded(20));
        const int kind = random.bounded(10);
        const QVariant stored = i % 500 == 7 ? QVariant() : QVariant(name); // a few names are null
        const char* table = kind < 1 ? "name4" : kind < 3 ? "food2" : "food";
        // Few distinct values, so that equal names with other values come up.
        Sql::rawUpdate(db,
                       QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, ?, 1, 2)")
                           .arg(str(table)),
                       {stored, random.bounded(3), random.bounded(2)});
    }
    transaction.commit();
}

// A database as older versions made it: the tables, no index; a product and a recipe.
void makeOlderDatabase(const QString& path) {
    QFile schemaFile(QStringLiteral(PELMORA_SOURCE_DIR "/data/schema.sql"));
    ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly));
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(schemaFile.readAll().toStdString());
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Свёкла отварная")});
    Sql::rawUpdate(db,
                   QStringLiteral("insert into name4 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Винегрет")});
}

QStringList foundNames(SQLite::Database& db, const char* query) {
    QStringList names;
    for (const Food& food : ProductSearch::find(db, 0, ProductSearch::wordsOf(str(query))))
        names << food.name;
    return names;
}

int candidates(SQLite::Database& db, const char* table, const char* word) {
    return SearchIndex::countCandidates(db, str(table), SearchIndex::candidateQuery(str(word)), 10);
}

} // namespace

TEST(SearchIndex, FindsWhatThePlainSearchFindsInTheShippedCatalogue) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    SQLite::Database& db = file.connection();
    QRandomGenerator random(7);
    expectSameAsPlainSearch(db, queriesFrom(allNames(db), random, 400));
}

TEST(SearchIndex, FindsWhatThePlainSearchFindsInGeneratedNames) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    SQLite::Database& db = file.connection();
    db.exec("PRAGMA synchronous = OFF");
    QRandomGenerator random(11);
    fillGenerated(db, random);
    const QStringList queries = queriesFrom(allNames(db), random, 200);
    expectSameAsPlainSearch(db, queries);

    // Both ways are taken: some words narrow a table to a few candidates, others leave many.
    int narrowed = 0;
    int common = 0;
    for (const QString& query : queries) {
        const QString candidates = SearchIndex::candidateQuery(ProductSearch::wordsOf(query).first);
        if (candidates.isEmpty())
            continue;
        const int limit = ProductSearch::indexedCandidateLimit;
        const int count = SearchIndex::countCandidates(db, QStringLiteral("food"), candidates, limit + 1);
        narrowed += count <= limit;
        common += count > limit;
    }
    EXPECT_GT(narrowed, 0);
    EXPECT_GT(common, 0);
}

TEST(SearchIndex, FollowsInsertsReplacementsRenamesAndDeletes) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    SQLite::Database& db = file.connection();
    const auto names = [&](const char* text, int scope) {
        QStringList list;
        for (const Food& food : ProductSearch::find(db, scope, ProductSearch::wordsOf(str(text))))
            list << food.name;
        return list;
    };

    Sql::rawUpdate(
        db,
        QStringLiteral("insert into food2 (id, name, prote, fat, carb, calo) values (900, ?, 1, 2, 3, 4)"),
        {str("Щавелевый суп")});
    EXPECT_EQ(names("щавелев", 2), QStringList{str("Щавелевый суп")});

    // INSERT OR REPLACE of the same id: the old name leaves the index with its row.
    Food replaced{900, str("Крапивный суп"), 1, 2, 3, 4};
    RowMap row = replaced.toRow();
    Sql::insert(db, QStringLiteral("food2"), row, Sql::Conflict::Replace);
    EXPECT_TRUE(names("щавелев", 2).isEmpty());
    EXPECT_EQ(SearchIndex::countCandidates(db, QStringLiteral("food2"),
                                           SearchIndex::candidateQuery(str("щавелев")), 10),
              0);
    EXPECT_EQ(names("КРАПИВН", 2), QStringList{str("Крапивный суп")});

    Sql::rawUpdate(db, QStringLiteral("update food2 set name = ? where id = 900"), {str("Суп из сныти")});
    EXPECT_TRUE(names("крапивн", 2).isEmpty());
    EXPECT_EQ(names("снЫти", 0), QStringList{str("Суп из сныти")});

    Sql::rawUpdate(db, QStringLiteral("update food2 set id = 901 where id = 900"));
    EXPECT_EQ(names("сныти", 2), QStringList{str("Суп из сныти")});

    Sql::rawUpdate(db, QStringLiteral("delete from food2 where id = 901"));
    EXPECT_TRUE(names("сныти", 0).isEmpty());
    EXPECT_EQ(SearchIndex::countCandidates(db, QStringLiteral("food2"),
                                           SearchIndex::candidateQuery(str("сныти")), 10),
              0);
}

TEST(SearchIndex, FollowsBulkInsertsOfManyRowsAStatement) {
    TestDatabase s;
    SQLite::Database& db = s.database.connection();
    // More rows than one statement and one group take, the last statement shorter.
    QList<Eat> entries;
    const int count = ProductStore::chunkSize + ProductStore::rowsPerStatement + 7;
    for (int i = 0; i < count; ++i)
        entries << makeEat(QStringLiteral("Щавелевый суп %1").arg(i), 100, 1, 2, 3, 40);
    ASSERT_TRUE(s.stores.products.insertProductsInChunks(ProductStore::Table::Own, entries).ok());
    EXPECT_EQ(SearchIndex::countCandidates(db, QStringLiteral("food2"),
                                           SearchIndex::candidateQuery(str("ЩАВЕЛ")), count + 1),
              count);
    EXPECT_EQ(SearchIndex::countCandidates(
                  db, QStringLiteral("food2"),
                  SearchIndex::candidateQuery(QStringLiteral("суп %1").arg(count - 1)), 10),
              1);
    const QList<Food> last =
        ProductSearch::find(db, 2, ProductSearch::wordsOf(QStringLiteral("щавелевый %1").arg(count - 1)));
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.front().name, QStringLiteral("Щавелевый суп %1").arg(count - 1));
}

TEST(SearchIndex, ADatabaseOfAnOlderVersionGetsItsIndexWhenOpened) {
    TestFolder folder;
    makeOlderDatabase(folder.file(QStringLiteral("b4.db")));
    DatabaseFile file(folder.path());
    SQLite::Database& db = file.connection();
    ASSERT_TRUE(SearchIndex::exists(db));
    // Filled with the names in search form: Russian words in any case, ё as е.
    EXPECT_EQ(SearchIndex::countCandidates(db, QStringLiteral("food"),
                                           SearchIndex::candidateQuery(str("свекла")), 10),
              1);
    EXPECT_EQ(SearchIndex::countCandidates(db, QStringLiteral("name4"),
                                           SearchIndex::candidateQuery(str("винегрет")), 10),
              1);
    const QList<Food> found = ProductSearch::find(db, 0, ProductSearch::wordsOf(str("свекла")));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.front().name, str("Свёкла отварная"));
}

TEST(SearchIndex, CandidatesAreTheTrigramsOfTheRunsOfAWord) {
    const struct {
        const char* word;
        const char* query;
    } cases[] = {
        {"сыр", R"("СЫР")"},
        {"Свёкла", R"("СВЕ" AND "ВЕК" AND "ЕКЛ" AND "КЛА")"},
        {"мо", ""},                                              // shorter than a trigram
        {"", ""},                                                //
        {"мол%ко", R"("МОЛ")"},                                  // "ко" is too short: left to the LIKE
        {"сыр_твёрд", R"("СЫР" AND "ТВЕ" AND "ВЕР" AND "ЕРД")"}, // "_" stands for any one character
        {"aaaaa", R"("AAA")"},                                   //
        {"a\"b*c", R"("A""B" AND """B*" AND "B*C")"},            // quotes doubled, GLOB's characters plain
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchIndex::candidateQuery(str(c.word)), str(c.query)) << c.word;
}

TEST(SearchIndex, ARestoredBackupIsSearchedThroughTheIndexWithOrWithoutOneInTheFile) {
    TestFolder backups;
    const QString older = backups.file(QStringLiteral("older.db"));
    makeOlderDatabase(older);
    TestDatabase s;
    SQLite::Database& db = s.database.connection();

    // A backup of this version carries its index; the rows added after it leave with the restore.
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Щавелевый суп")});
    const QString current = backups.file(QStringLiteral("current.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, current).ok);
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Крапивный суп")});
    ASSERT_TRUE(DatabaseRestore::restore(s.database, current, QDateTime(QDate(2024, 3, 5), QTime(10, 0))).ok);
    ASSERT_TRUE(SearchIndex::exists(db));
    EXPECT_EQ(candidates(db, "food2", "щавелев"), 1);
    EXPECT_EQ(candidates(db, "food2", "крапивн"), 0);
    EXPECT_EQ(foundNames(db, "щавелев"), QStringList{str("Щавелевый суп")});
    EXPECT_TRUE(foundNames(db, "крапивн").isEmpty());

    // A backup of an older version gets the index when restored, and the index follows new rows.
    ASSERT_TRUE(DatabaseRestore::restore(s.database, older, QDateTime(QDate(2024, 3, 5), QTime(10, 1))).ok);
    ASSERT_TRUE(SearchIndex::exists(db));
    EXPECT_EQ(candidates(db, "food", "свекла"), 1);
    EXPECT_EQ(candidates(db, "food2", "щавелев"), 0);
    EXPECT_EQ(foundNames(db, "СВЁКЛ"), QStringList{str("Свёкла отварная")});
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Щавелевый суп")});
    EXPECT_EQ(foundNames(db, "щавелев"), QStringList{str("Щавелевый суп")});

    // Backups made now pass the check of a backup, index and all.
    const QString again = backups.file(QStringLiteral("again.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, again).ok);
    EXPECT_TRUE(BackupFileCheck::problem(again).isEmpty());
}
