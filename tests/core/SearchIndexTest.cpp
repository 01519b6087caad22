#include "core/store/SearchIndex.h"

#include "TestSupport.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/catalogue/ProductSearch.h"
#include "core/store/DatabaseFile.h"
#include "core/store/FileComparison.h"
#include "core/store/ProductStore.h"
#include "core/store/SqlAccess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRandomGenerator>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <semaphore>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace {

const char* const catalogueTables[] = {"name4", "food2", "food"};

// The folded form as a reference gives it: every letter upper case by Unicode, Ё as Е.
const std::string& referenceFold(const char* utf8) {
    static std::unordered_map<std::string, std::string> folded; // names repeat: each folded once
    const auto [found, isNew] = folded.try_emplace(utf8);
    if (isNew) {
        QString form;
        for (const char32_t c : QString::fromUtf8(utf8).toUcs4()) {
            const char32_t upper = c == 0x401 || c == 0x451 ? char32_t(0x415) : QChar::toUpper(c);
            form += QString::fromUcs4(&upper, 1);
        }
        found->second = form.toUtf8().toStdString();
    }
    return found->second;
}

const char* textArgument(sqlite3_value* value) {
    return reinterpret_cast<const char*>(sqlite3_value_text(value));
}

// upper(X) and "X LIKE P" of the plain query, folding every letter as the reference does: SQLite's
// own fold ASCII letters only.
void referenceUpper(sqlite3_context* context, int, sqlite3_value** argv) {
    if (const char* text = textArgument(argv[0]))
        sqlite3_result_text(context, referenceFold(text).c_str(), -1, SQLITE_TRANSIENT);
}

void referenceLike(sqlite3_context* context, int, sqlite3_value** argv) {
    const char* pattern = textArgument(argv[0]);
    const char* text = textArgument(argv[1]);
    if (pattern && text) {
        const std::string& folded = referenceFold(pattern);
        sqlite3_result_int(context, sqlite3_strlike(folded.c_str(), referenceFold(text).c_str(), 0) == 0);
    }
}

// A connection of its own to the file for the plain query, with the reference's upper() and LIKE.
std::unique_ptr<SQLite::Database> referenceConnection(const QString& path) {
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READONLY);
    for (const auto& [name, arguments, function] :
         {std::tuple{"upper", 1, &referenceUpper}, std::tuple{"like", 2, &referenceLike}}) {
        EXPECT_EQ(sqlite3_create_function_v2(db->getHandle(), name, arguments,
                                             SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function, nullptr,
                                             nullptr, nullptr),
                  SQLITE_OK);
    }
    return db;
}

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

// The products list as the plain query gives it: "name LIKE ? and name LIKE ?" by name.
QList<Food> plainList(SQLite::Database& db, const char* table, const ProductSearch::Words& words) {
    QList<Food> foods;
    for (const RowMap& row : Sql::query(db, str(table), QStringLiteral("name LIKE ? and name LIKE ? "),
                                        {QLatin1Char('%') + words.first + QLatin1Char('%'),
                                         QLatin1Char('%') + words.second + QLatin1Char('%')},
                                        QStringLiteral("name"), ProductStore::listLimit))
        foods.append(Food::fromRow(row));
    return foods;
}

// Every query in every scope finds what the plain query finds, row for row, kept in memory or
// matched as the names are read (a search of the command line), and the products list shows what
// its plain query shows.
void expectSameAsPlainSearch(DatabaseFile& file, const QStringList& queries) {
    Connection& db = file.connection();
    const std::unique_ptr<SQLite::Database> reference = referenceConnection(file.path());
    ProductStore products(file);
    for (const QString& query : queries) {
        const ProductSearch::Words words = ProductSearch::wordsOf(query);
        for (int scope = 0; scope < ProductSearch::scopeCount; ++scope) {
            const QList<Food> plain = plainFind(*reference, scope, words);
            ASSERT_EQ(ProductSearch::find(db.searchIndex(), scope, words), plain)
                << query.toStdString() << " scope " << scope;
            ASSERT_EQ(ProductSearch::findOnce(db, scope, words), plain)
                << query.toStdString() << " scope " << scope << ", once";
        }
        ASSERT_EQ(products.listProducts(ProductStore::Table::Base, words),
                  plainList(*reference, "food", words))
            << query.toStdString();
        ASSERT_EQ(products.listProducts(ProductStore::Table::Own, words),
                  plainList(*reference, "food2", words))
            << query.toStdString();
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
void fillGenerated(Connection& db, QRandomGenerator& random) {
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

// A database as the earlier version made it: the tables, and the search index with its triggers
// inside the file; a product and a recipe.
void makeDatabaseWithStoredIndex(const QString& path) {
    QFile schemaFile(QStringLiteral(PELMORA_SOURCE_DIR "/data/schema.sql"));
    ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly));
    Connection db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(schemaFile.readAll().toStdString());
    for (const char* table : catalogueTables) {
        const std::string t = table;
        const std::string i = t + "_search";
        db.exec("CREATE VIRTUAL TABLE " + i +
                " USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none, columnsize = 0)");
        db.exec("CREATE TRIGGER " + i + "_insert AFTER INSERT ON " + t + " BEGIN DELETE FROM " + i +
                " WHERE rowid = new.id; INSERT INTO " + i +
                " (rowid, folded) VALUES (new.id, upper(new.name)); END");
        db.exec("CREATE TRIGGER " + i + "_delete AFTER DELETE ON " + t + " BEGIN DELETE FROM " + i +
                " WHERE rowid = old.id; END");
        db.exec("CREATE TRIGGER " + i + "_update AFTER UPDATE OF id, name ON " + t + " BEGIN DELETE FROM " +
                i + " WHERE rowid IN (old.id, new.id); INSERT INTO " + i +
                " (rowid, folded) VALUES (new.id, upper(new.name)); END");
    }
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Свёкла отварная")});
    Sql::rawUpdate(db,
                   QStringLiteral("insert into name4 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Винегрет")});
}

QStringList foundNames(Connection& db, const char* query, int scope = 0) {
    QStringList names;
    for (const Food& food : ProductSearch::find(db.searchIndex(), scope, ProductSearch::wordsOf(str(query))))
        names << food.name;
    return names;
}

// Everything the file holds besides its rows: "type name" of each object of its schema.
QStringList schemaObjects(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    QStringList objects;
    for (const RowMap& row :
         Sql::rawQuery(db, QStringLiteral("select type, name from sqlite_master order by name")))
        objects << row.value(QStringLiteral("type")).toString() + u' ' +
                       row.value(QStringLiteral("name")).toString();
    return objects;
}

const QStringList programSchema = {str("table eat"),        str("index eat_day"), str("table eat2"),
                                   str("index eat2_day"),   str("table eat4"),    str("index eat4_day"),
                                   str("table food"),       str("table food2"),   str("index food2_name"),
                                   str("index food_name"),  str("table name2"),   str("table name4"),
                                   str("index name4_name"), str("table notes"),   str("table profile")};

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

TEST(SearchIndex, FindsWhatThePlainSearchFindsInTheShippedCatalogue) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    QRandomGenerator random(7);
    expectSameAsPlainSearch(file, queriesFrom(allNames(db), random, 400));
}

TEST(SearchIndex, FindsWhatThePlainSearchFindsInGeneratedNames) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    db.exec("PRAGMA synchronous = OFF");
    QRandomGenerator random(11);
    fillGenerated(db, random);
    expectSameAsPlainSearch(file, queriesFrom(allNames(db), random, 200));
}

// Another program may make the file with its texts in UTF-16; names are read as text all the same.
TEST(SearchIndex, SearchesAFileThatKeepsItsTextsInUtf16) {
    TestFolder folder;
    {
        QFile schemaFile(QStringLiteral(PELMORA_SOURCE_DIR "/data/schema.sql"));
        ASSERT_TRUE(schemaFile.open(QIODevice::ReadOnly));
        SQLite::Database db(folder.file(QStringLiteral("b4.db")).toStdString(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA encoding = 'UTF-16'");
        db.exec(schemaFile.readAll().toStdString());
        SQLite::Statement insert(db,
                                 "insert into food (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)");
        for (const char* name : {"Свёкла отварная", "Milk shake"}) {
            insert.bind(1, name);
            insert.exec();
            insert.reset();
        }
    }
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    EXPECT_EQ(foundNames(db, "свекла"), QStringList{str("Свёкла отварная")});
    EXPECT_EQ(foundNames(db, "MILK sh"), QStringList{str("Milk shake")});
}

TEST(SearchIndex, FollowsInsertsReplacementsRenamesAndDeletes) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    const auto names = [&](const char* text, int scope) {
        QStringList list;
        for (const Food& food :
             ProductSearch::find(db.searchIndex(), scope, ProductSearch::wordsOf(str(text))))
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
    EXPECT_EQ(names("КРАПИВН", 2), QStringList{str("Крапивный суп")});

    Sql::rawUpdate(db, QStringLiteral("update food2 set name = ? where id = 900"), {str("Суп из сныти")});
    EXPECT_TRUE(names("крапивн", 2).isEmpty());
    EXPECT_EQ(names("снЫти", 0), QStringList{str("Суп из сныти")});

    Sql::rawUpdate(db, QStringLiteral("update food2 set id = 901 where id = 900"));
    EXPECT_EQ(names("сныти", 2), QStringList{str("Суп из сныти")});

    Sql::rawUpdate(db, QStringLiteral("delete from food2 where id = 901"));
    EXPECT_TRUE(names("сныти", 0).isEmpty());

    // Emptied by one statement, which SQLite does without visiting the rows.
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Суп из сныти")});
    EXPECT_EQ(names("сныти", 2), QStringList{str("Суп из сныти")});
    Sql::rawUpdate(db, QStringLiteral("delete from food2"));
    EXPECT_TRUE(names("сныти", 2).isEmpty());
}

// Another program's rows are found once they were compared with the file beside the searches,
// which answer from what is kept meanwhile; whoever listens is told the tables that changed.
TEST(SearchIndex, FindsRowsAnotherProgramWroteOnceCompared) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    ProductStore products(file);
    QList<QSet<QString>> told;
    file.setSearchListener([&](const QSet<QString>& tables) { told.append(tables); });
    EXPECT_TRUE(foundNames(db, "фермерское").isEmpty()); // the names are read now

    // A plain connection, as the sqlite3 shell or a database browser has: SQLite's own upper(),
    // which leaves Cyrillic as it is.
    {
        SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
        other.setBusyTimeout(5000);
        other.exec(
            "insert into food2 (name, prote, fat, carb, calo) values ('Молоко фермерское', 3, 3.2, 4.7, 60)");
        other.exec("update food set name = 'Шмыга ёжиковая' where id = (select min(id) from food)");
    }
    EXPECT_TRUE(foundNames(db, "фермерское").isEmpty()) << "answered at once from what is kept";
    EXPECT_TRUE(told.isEmpty());
    ASSERT_TRUE(db.searchIndex().catchUp());
    EXPECT_EQ(told, (QList<QSet<QString>>{{str("food2"), str("food")}}));
    for (const char* query : {"молоко фермерское", "мол ферм", "фермерское", "ФЕРМЕРСК"})
        EXPECT_TRUE(foundNames(db, query).contains(str("Молоко фермерское"))) << query;
    EXPECT_EQ(foundNames(db, "шмыга ежик", 3), QStringList{str("Шмыга ёжиковая")});
    const QList<Food> listed =
        products.listProducts(ProductStore::Table::Own, ProductSearch::wordsOf(str("фермерское")));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.front().name, str("Молоко фермерское"));

    // A write elsewhere in the file leaves the search's rows as they are: nobody is told.
    {
        SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("update profile set limitCalo = 1800");
    }
    db.searchIndex().followOtherWriters();
    ASSERT_TRUE(db.searchIndex().catchUp());
    EXPECT_EQ(told.size(), 1);
}

TEST(SearchIndex, FollowsBulkInsertsOfManyRowsAStatement) {
    TestDatabase s;
    Connection& db = s.database.connection();
    // More rows than one statement and one group take, the last statement shorter.
    QList<Eat> entries;
    const int count = ProductStore::chunkSize + ProductStore::rowsPerStatement + 7;
    for (int i = 0; i < count; ++i)
        entries << makeEat(QStringLiteral("Щавелевый суп %1").arg(i), 100, 1, 2, 3, 40);
    ASSERT_TRUE(s.stores.products.insertProductsInChunks(ProductStore::Table::Own, entries).ok());
    EXPECT_EQ(
        s.stores.products.listProducts(ProductStore::Table::Own, ProductSearch::wordsOf(str("ЩАВЕЛ"))).size(),
        ProductStore::listLimit);
    const QList<Food> last = ProductSearch::find(
        db.searchIndex(), 2, ProductSearch::wordsOf(QStringLiteral("щавелевый %1").arg(count - 1)));
    ASSERT_EQ(last.size(), 1);
    EXPECT_EQ(last.front().name, QStringLiteral("Щавелевый суп %1").arg(count - 1));
}

TEST(SearchIndex, TheFileHoldsTheProgramsTablesAlone) {
    // The shipped database, as a first start copies it.
    TestFolder folder;
    DatabaseFile fresh(folder.path());
    fresh.connection();
    EXPECT_EQ(sorted(schemaObjects(fresh.path())), sorted(programSchema));

    // A file of the earlier version loses the index it kept inside on open: its own objects only.
    TestFolder earlier;
    const QString path = earlier.file(QStringLiteral("b4.db"));
    makeDatabaseWithStoredIndex(path);
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TABLE food_search_notes (text TEXT)"); // the user's own, named alike
    }
    DatabaseFile file(earlier.path());
    Connection& db = file.connection();
    EXPECT_EQ(foundNames(db, "свекла"), QStringList{str("Свёкла отварная")});
    EXPECT_EQ(foundNames(db, "ВИНЕГ"), QStringList{str("Винегрет")});
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Щавелевый суп")});
    EXPECT_EQ(foundNames(db, "щавелев"), QStringList{str("Щавелевый суп")});
    EXPECT_EQ(sorted(schemaObjects(path)),
              sorted(programSchema + QStringList{str("table food_search_notes")}));
}

TEST(SearchIndex, ARestoredBackupIsSearchedAtOnce) {
    TestFolder backups;
    const QString earlier = backups.file(QStringLiteral("earlier.db"));
    makeDatabaseWithStoredIndex(earlier);
    TestDatabase s;
    Connection& db = s.database.connection();

    // The rows added after a backup leave with its restore.
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Щавелевый суп")});
    const QString current = backups.file(QStringLiteral("current.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, current).ok);
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Крапивный суп")});
    EXPECT_EQ(foundNames(db, "суп", 2), (QStringList{str("Крапивный суп"), str("Щавелевый суп")}));
    ASSERT_TRUE(DatabaseRestore::restore(s.database, current, QDateTime(QDate(2024, 3, 5), QTime(10, 0))).ok);
    EXPECT_EQ(foundNames(db, "суп", 2), QStringList{str("Щавелевый суп")});

    // An id used again after the backup for another product: once restored, the row is found by
    // the name the backup gives it, not by the one it had.
    const QString insertWithId =
        QStringLiteral("insert into food2 (id, name, prote, fat, carb, calo) values (900, ?, 1, 2, 3, 4)");
    Sql::rawUpdate(db, insertWithId, {str("Сырники")});
    const QString reused = backups.file(QStringLiteral("reused.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, reused).ok);
    Sql::rawUpdate(db, QStringLiteral("delete from food2 where id = 900"));
    Sql::rawUpdate(db, insertWithId, {str("Блины")});
    EXPECT_EQ(foundNames(db, "блин", 2), QStringList{str("Блины")});
    ASSERT_TRUE(DatabaseRestore::restore(s.database, reused, QDateTime(QDate(2024, 3, 5), QTime(10, 1))).ok);
    EXPECT_EQ(foundNames(db, "сырник", 2), QStringList{str("Сырники")});
    EXPECT_TRUE(foundNames(db, "блин", 2).isEmpty());

    // A backup of the earlier version, index and all, comes in as rows alone.
    ASSERT_TRUE(DatabaseRestore::restore(s.database, earlier, QDateTime(QDate(2024, 3, 5), QTime(10, 2))).ok);
    EXPECT_EQ(foundNames(db, "СВЁКЛ"), QStringList{str("Свёкла отварная")});
    EXPECT_TRUE(foundNames(db, "щавелев").isEmpty());
    EXPECT_EQ(sorted(schemaObjects(s.database.path())), sorted(programSchema));
    Sql::rawUpdate(db,
                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
                   {str("Щавелевый суп")});
    EXPECT_EQ(foundNames(db, "щавелев"), QStringList{str("Щавелевый суп")});

    const QString again = backups.file(QStringLiteral("again.db"));
    ASSERT_TRUE(DatabaseBackup::write(db, again).ok);
    EXPECT_TRUE(BackupFileCheck::problem(again).isEmpty());
}

namespace {

// One write of this connection or of another program to a catalogue table: rows added, renamed,
// given other values or ids, removed, a table emptied, many rows at once.
void writeAtRandom(SQLite::Database& db, QRandomGenerator& random, bool own) {
    const char* const words[] = {"Молоко", "сырок", "Свёкла", "ЁЖИК", "Milk", "жареный", "суп", "щи"};
    const auto word = [&] { return QString::fromUtf8(words[random.bounded(int(std::size(words)))]); };
    const QString table = str(catalogueTables[random.bounded(3)]);
    const auto someId = [&] {
        const QList<RowMap> rows =
            Sql::rawQuery(db, QStringLiteral("select id from %1 order by random() limit 1").arg(table));
        return rows.isEmpty() ? qint64(0) : rows.first().value(QStringLiteral("id")).toLongLong();
    };
    const auto run = [&](const QString& sql, const QVariantList& args = {}) {
        SQLite::Statement statement(db, sql.toStdString());
        for (int i = 0; i < args.size(); ++i) {
            if (args[i].typeId() == QMetaType::QString)
                statement.bind(i + 1, args[i].toString().toStdString());
            else if (args[i].isNull())
                statement.bind(i + 1);
            else
                statement.bind(i + 1, args[i].toDouble());
        }
        statement.exec();
    };
    const QString insert =
        QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, 1, 2, 3)");
    switch (random.bounded(own ? 9 : 7)) {
    case 0:
    case 1:
        run(insert.arg(table), {word() + u' ' + word(), double(random.bounded(3))});
        break;
    case 2:
        run(QStringLiteral("update %1 set name = ? where id = ?").arg(table), {word(), double(someId())});
        break;
    case 3:
        run(QStringLiteral("update %1 set prote = ?, fat = null where id = ?").arg(table),
            {double(random.bounded(3)), double(someId())});
        break;
    case 4:
        run(QStringLiteral("delete from %1 where id = ?").arg(table), {double(someId())});
        break;
    case 5:
        run(QStringLiteral("update %1 set name = null where id = ?").arg(table), {double(someId())});
        break;
    case 6: {
        // More rows than are followed one by one.
        SQLite::Transaction transaction(db);
        for (std::size_t i = 0; i <= SearchIndex::changedRowLimit; ++i)
            run(insert.arg(table), {word() + QStringLiteral(" %1").arg(i), 1.0});
        transaction.commit();
        break;
    }
    case 7:
        run(QStringLiteral("update %1 set id = id + 100000 where id = ?").arg(table), {double(someId())});
        break;
    default:
        run(QStringLiteral("delete from %1").arg(table));
        break;
    }
}

// The answers the kept rows give to every query in every scope, and to the products list.
QList<QList<Food>> keptAnswers(DatabaseFile& file, const QStringList& queries) {
    ProductStore products(file);
    QList<QList<Food>> answers;
    for (const QString& query : queries) {
        const ProductSearch::Words words = ProductSearch::wordsOf(query);
        for (int scope = 0; scope < ProductSearch::scopeCount; ++scope)
            answers << ProductSearch::find(file.connection().searchIndex(), scope, words);
        answers << products.listProducts(ProductStore::Table::Own, words);
    }
    return answers;
}

} // namespace

// Every write, whoever makes it, is found as the plain query finds it: the rows this connection
// writes by the next search, followed one by one; those of another program once the comparison
// with the file has ended, the searches before answering as before the write. This connection
// may write while the comparison runs, whose runs are short here, so that its writes fall between
// them.
TEST(SearchIndex, FindsWhatThePlainSearchFindsAfterEveryWrite) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    db.exec("PRAGMA synchronous = OFF");
    db.searchIndex().setComparisonRuns({64, {}});
    QRandomGenerator random(23);
    fillGenerated(db, random);
    SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
    other.setBusyTimeout(5000);
    const QStringList queries = {str(""), str("молоко"), str("ЕЖИК"), str("milk сыр"), str("суп 1")};
    expectSameAsPlainSearch(file, queries);
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const bool own = random.bounded(2) == 0;
        const QList<QList<Food>> before = own ? QList<QList<Food>>() : keptAnswers(file, queries);
        writeAtRandom(own ? static_cast<SQLite::Database&>(db) : other, random, own);
        if (!own) {
            ASSERT_EQ(keptAnswers(file, queries), before) << "answered from what is kept";
            if (random.bounded(2) == 0)
                writeAtRandom(db, random, true);
            ASSERT_TRUE(db.searchIndex().catchUp());
        }
        expectSameAsPlainSearch(file, queries);
        if (HasFatalFailure())
            return;
    }
}

// A comparison reads the file in runs, each a read transaction of its own: rows renamed past the
// run's end or back before it, added or removed between two runs, by this connection or another
// program, are all found once it has ended.
TEST(SearchIndex, FindsWhatWasWrittenBetweenTheRunsOfAComparison) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    db.exec("PRAGMA synchronous = OFF");
    QRandomGenerator random(31);
    fillGenerated(db, random);
    SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
    other.setBusyTimeout(5000);
    const QStringList queries = {str(""), str("молоко"), str("ЯЯ"), str("0 "), str("сыр")};
    expectSameAsPlainSearch(file, queries);

    // The comparison waits after its third run until the writes between are made.
    std::binary_semaphore paused(0);
    std::binary_semaphore resumed(0);
    int runs = 0;
    db.searchIndex().setComparisonRuns({3, [&] {
                                            if (++runs == 3) {
                                                paused.release();
                                                resumed.acquire();
                                            }
                                        }});
    other.exec("update food2 set calo = calo + 1 where id = (select max(id) from food2)");
    keptAnswers(file, {str("")}); // begins the comparison
    paused.acquire();
    for (SQLite::Database* writer : {static_cast<SQLite::Database*>(&db), &other}) {
        for (const char* table : catalogueTables) {
            const std::string t = table;
            // The first rows of the order go last, and some of the last come first.
            writer->exec("update " + t + " set name = 'ЯЯ ' || name where id in (select id from " + t +
                         " where name is not null order by name limit 2)");
            writer->exec("update " + t + " set name = '0 ' || name where id in (select id from " + t +
                         " order by name desc limit 2)");
            writer->exec("insert into " + t +
                         " (name, prote, fat, carb, calo) values ('0 новый', 1, 2, 3, 4)");
            writer->exec("delete from " + t + " where id = (select id from " + t +
                         " order by name limit 1 offset 5)");
        }
    }
    resumed.release();
    ASSERT_TRUE(db.searchIndex().catchUp());
    db.searchIndex().setComparisonRuns({});
    expectSameAsPlainSearch(file, queries);
}

// A table read whole in runs while another program moves the first row of the order past the end
// between each two of them: each row is kept once, as the file holds it after the last move.
TEST(FileComparison, ATableReadWholeInRunsWhileWrittenHoldsEachRowOnce) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    db.exec("PRAGMA synchronous = OFF");
    QRandomGenerator random(37);
    fillGenerated(db, random);
    SQLite::Database mover(file.path().toStdString(), SQLite::OPEN_READWRITE);
    int moves = 0;
    const NameOrderScan::Runs runs{3, [&] {
                                       if (moves < 30) {
                                           ++moves;
                                           mover.exec("update food set name = 'ЯЯ ' || name where id = "
                                                      "(select id from food where name is not null "
                                                      "order by name limit 1)");
                                       }
                                   }};
    // Nothing kept and no row may differ: the table is read whole at once.
    const FileComparison::Kept kept{
        0, "food", std::make_shared<const CatalogueRows>(), {}, std::make_shared<const CatalogueRows>(), 0};
    const FileComparison::Outcome outcome =
        FileComparison(file.path().toStdString(), true, {kept}, runs).run([] { return false; });
    ASSERT_TRUE(outcome.finished);
    ASSERT_EQ(outcome.tables.size(), 1u);
    ASSERT_TRUE(outcome.tables.front().whole);
    EXPECT_EQ(moves, 30);

    const CatalogueRows& read = *outcome.tables.front().whole;
    QList<std::pair<qint64, QString>> found;
    for (std::size_t i = 0; i < read.size(); ++i)
        found.append({read.id(i), read.row(i).food().name});
    QList<std::pair<qint64, QString>> stored;
    SQLite::Statement query(db, "select id, name from food where name is not null "
                                "order by name, prote, fat, carb, calo, id");
    while (query.executeStep())
        stored.append({query.getColumn(0).getInt64(), QString::fromUtf8(query.getColumn(1).getText())});
    ASSERT_EQ(found.size(), stored.size()) << "rows read twice or left out";
    EXPECT_TRUE(found == stored) << "rows as the file holds them";
}

namespace {

// Comparisons that read the file in runs of three rows, the first of them held at the end of its
// first run until let go: searches, closes and restores come while it runs, with no clock.
class HeldComparison {
public:
    HeldComparison() = default;
    HeldComparison(const HeldComparison&) = delete;
    HeldComparison& operator=(const HeldComparison&) = delete;

    NameOrderScan::Runs runs() {
        return {3, [this] {
                    if (!m_reached.exchange(true)) {
                        m_held.release();
                        m_letGo.acquire();
                    }
                }};
    }
    // Waits until a comparison is held; false if none comes.
    bool reached() { return m_held.try_acquire_for(std::chrono::seconds(30)); }
    void letGo() { m_letGo.release(); }
    // Lets it go a little later, from another thread: whoever stops it meanwhile waits for it.
    std::thread letGoSoon() {
        return std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            letGo();
        });
    }

private:
    std::atomic<bool> m_reached{false};
    std::binary_semaphore m_held{0};
    std::binary_semaphore m_letGo{0};
};

// Runs the event loop until `done`, as the window's does between keystrokes.
bool eventsUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace

// Another program's write is found once the comparison with the file has ended and its end came
// through the event loop; until then every search answers from the rows kept before the write.
TEST(SearchIndex, AnotherProgramsWriteIsFoundOnceTheComparisonEnds) {
    struct Case {
        const char* write;
        const char* query;
        QStringList before;
        QStringList after;
    };
    const Case cases[] = {
        {"insert into food2 (name, prote, fat, carb, calo) values ('Кефир фермерский', 3, 3, 4, 60)",
         "кефир ферм",
         {},
         {str("Кефир фермерский")}},
        {"update food2 set name = 'Ряженка топлёная' where name = 'Ряженка'",
         "ряженка",
         {str("Ряженка")},
         {str("Ряженка топлёная")}},
        {"delete from food where name = 'Простокваша'", "простокваша", {str("Простокваша")}, {}},
        {"update food set name = null where name = 'Простокваша'", "простокваша", {str("Простокваша")}, {}},
        {"delete from food2", "ряженка", {str("Ряженка")}, {}},
        // So many rows differing that the comparison reads the table whole.
        {"update food set name = 'Ы' || name where name is not null",
         "ыпростокваша",
         {},
         {str("ЫПростокваша")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        HeldComparison hold;
        TestFolder folder;
        DatabaseFile file(folder.path());
        Connection& db = file.connection();
        db.exec("PRAGMA synchronous = OFF");
        QRandomGenerator random(41);
        fillGenerated(db, random);
        db.exec("insert into food2 (name, prote, fat, carb, calo) values ('Ряженка', 3, 4, 4, 67);"
                "insert into food (name, prote, fat, carb, calo) values ('Простокваша', 3, 3, 4, 59)");
        int told = 0;
        file.setSearchListener([&](const QSet<QString>&) { ++told; });
        db.searchIndex().setComparisonRuns(hold.runs());
        ASSERT_EQ(foundNames(db, c.query), c.before);

        {
            SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
            other.exec(c.write);
        }
        EXPECT_EQ(foundNames(db, c.query), c.before) << "answered at once, the comparison begun";
        ASSERT_TRUE(hold.reached());
        EXPECT_EQ(foundNames(db, c.query), c.before) << "answered while the comparison runs";
        EXPECT_EQ(told, 0);
        hold.letGo();
        ASSERT_TRUE(eventsUntil([&] { return told > 0; }));
        EXPECT_EQ(foundNames(db, c.query), c.after);
        expectSameAsPlainSearch(file, {str(c.query), str("молоко"), str("")});
        EXPECT_EQ(told, 1);
    }
}

// A comparison running when the window closes is asked to stop and waited for, and nothing of it
// is told afterwards; one running when a restore replaces the file's content is dropped, and the
// search finds what the restored file holds.
TEST(SearchIndex, AComparisonIsDroppedByACloseOrARestore) {
    TestFolder folder;
    const QString backup = folder.file(QStringLiteral("backup.db"));
    {
        HeldComparison hold;
        auto file = std::make_unique<DatabaseFile>(folder.path());
        Connection& db = file->connection();
        QRandomGenerator random(43);
        fillGenerated(db, random);
        db.exec("insert into food2 (name, prote, fat, carb, calo) values ('Щавелевый суп', 1, 2, 3, 4)");
        ASSERT_TRUE(DatabaseBackup::write(db, backup).ok);
        int told = 0;
        file->setSearchListener([&](const QSet<QString>&) { ++told; });
        db.searchIndex().setComparisonRuns(hold.runs());
        EXPECT_EQ(foundNames(db, "суп", 2), QStringList{str("Щавелевый суп")});
        {
            SQLite::Database other(file->path().toStdString(), SQLite::OPEN_READWRITE);
            other.exec(
                "insert into food2 (name, prote, fat, carb, calo) values ('Крапивный суп', 1, 2, 3, 4)");
        }
        foundNames(db, "суп", 2); // the comparison begins
        ASSERT_TRUE(hold.reached());
        std::thread letGo = hold.letGoSoon();
        file.reset();
        letGo.join();
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 0);
    }

    HeldComparison hold;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    int told = 0;
    file.setSearchListener([&](const QSet<QString>&) { ++told; });
    db.searchIndex().setComparisonRuns(hold.runs());
    EXPECT_EQ(foundNames(db, "суп", 2), (QStringList{str("Крапивный суп"), str("Щавелевый суп")}));
    {
        SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("update food2 set name = 'Борщ' where name = 'Щавелевый суп'");
    }
    foundNames(db, "суп", 2);
    ASSERT_TRUE(hold.reached());
    std::thread letGo = hold.letGoSoon();
    // The restore writes between the comparison's runs, then stops it.
    const bool restored =
        DatabaseRestore::restore(file, backup, QDateTime(QDate(2024, 3, 5), QTime(10, 0))).ok;
    letGo.join();
    ASSERT_TRUE(restored);
    EXPECT_EQ(foundNames(db, "суп", 2), QStringList{str("Щавелевый суп")});
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
    EXPECT_EQ(foundNames(db, "суп", 2), QStringList{str("Щавелевый суп")});
    expectSameAsPlainSearch(file, {str("суп"), str("борщ"), str("")});
}

// A search inside a transaction sees its rows; once it is rolled back, they are gone again.
TEST(SearchIndex, RowsOfARolledBackTransactionAreGoneAgain) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    Connection& db = file.connection();
    EXPECT_TRUE(foundNames(db, "шмыгал").isEmpty());
    const QString renamed = foundNames(db, "", 3).front();
    {
        SQLite::Transaction transaction(db);
        Sql::rawUpdate(
            db, QStringLiteral("insert into food2 (name, prote, fat, carb, calo) values (?, 1, 2, 3, 4)"),
            {str("Шмыгалка суп")});
        Sql::rawUpdate(db, QStringLiteral("update food set name = ? where name = ?"),
                       {str("Шмыгалка каша"), renamed});
        EXPECT_EQ(foundNames(db, "шмыгал"), (QStringList{str("Шмыгалка каша"), str("Шмыгалка суп")}));
    } // rolled back
    EXPECT_TRUE(foundNames(db, "шмыгал").isEmpty());
    EXPECT_EQ(foundNames(db, "", 3).front(), renamed);
}
