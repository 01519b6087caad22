/*
 * Checks how products are stored in the base table food and the user's own table food2: bulk
 * inserts, copying, replacing, deleting and listing. Bulk inserts run in groups, each kept or
 * undone as a whole, and the tests compare the returned result and the progress reports with rows
 * counted directly in the tables. Failures are provoked inside SQLite, by a trigger that refuses
 * one name or by a limit on the size of the file. The last two tests look at the journal mode,
 * since rows must end up in the database file itself.
 */
#include "TestSupport.h"
#include "core/store/DatabaseProblem.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using Table = ProductStore::Table;

int rowCount(TestDatabase& s, const QString& table) {
    // count(*) gives one row even for an empty table, so first() is valid here. The table name is
    // pasted into the statement, as SQLite cannot bind names.
    return Sql::rawQuery(s.database.connection(), QStringLiteral("select count(*) as n from ") + table)
        .first()
        .value(QStringLiteral("n"))
        .toInt();
}

// Names are distinct and padded to five digits, so they sort in the order of their numbers. calo
// runs from 50 to 56 and is never 0.
QList<Eat> numberedEntries(int count) {
    QList<Eat> entries;
    for (int i = 0; i < count; ++i)
        entries.append(makeEat(QStringLiteral("Продукт %1").arg(i, 5, 10, QLatin1Char('0')), 250 + i, 1.5,
                               2.25, i % 100, 50 + i % 7));
    return entries;
}

// Makes inserts of the product named `name` fail inside the database.
void failInsertsOf(TestDatabase& s, const QString& table, const QString& name) {
    // ABORT undoes only the failing insert and leaves an open transaction open, so undoing the
    // rest of the group is up to the store. A TEMP trigger belongs to this connection and does not
    // get into the file. Its name is fixed, so a connection can hold one at a time, and the
    // product name must not contain a quote.
    s.database.connection().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON %1 WHEN "
                                                "NEW.name = '%2' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     .arg(table, name)
                                     .toStdString());
}

Food storedProduct(TestDatabase& s, Table table, std::int64_t id) {
    const QList<RowMap> rows = Sql::query(s.database.connection(), ProductStore::tableName(table),
                                          QStringLiteral("id = ?"), {QVariant::fromValue<qint64>(id)});
    // A missing row gives a default Food, so a caller's comparison fails instead of reading from
    // an empty list.
    return rows.isEmpty() ? Food() : Food::fromRow(rows.first());
}

} // namespace

TEST(ProductStore, InsertsEveryEntryOnceInGroupsOfAtMost2000) {
    TestDatabase s;
    const int baseRows = rowCount(s, QStringLiteral("food"));
    // 4001 is two full groups and one entry more, so the last group of a single row is tested too.
    // The reports give running totals, not the size of each group.
    const QList<Eat> entries = numberedEntries(4001);
    QList<std::pair<int, int>> reports;
    const auto result =
        s->stores.products.insertProductsInChunks(Table::Own, entries, [&](int added, int total) {
            reports.append({added, total});
        });

    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.added, 4001);
    const QList<std::pair<int, int>> expected = {{2000, 4001}, {4000, 4001}, {4001, 4001}};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 4001);
    EXPECT_EQ(rowCount(s, QStringLiteral("food")), baseRows);
    const auto distinct =
        Sql::rawQuery(s.database.connection(), QStringLiteral("select count(distinct name) as n from food2"));
    // With the total above also 4001, this shows that no entry was lost and another stored twice
    // in its place.
    EXPECT_EQ(distinct.first().value(QStringLiteral("n")).toInt(), 4001);

    // Name and values per 100 g; the entry's weight, day and clock are not kept.
    const QList<Food> stored = s->stores.products.loadProducts(Table::Own);
    EXPECT_EQ(stored.first().name, entries.first().name);
    EXPECT_DOUBLE_EQ(stored.first().fat, 2.25);
    EXPECT_DOUBLE_EQ(stored.last().carb, entries.last().carb);
}

TEST(ProductStore, EntriesWithBlankNamesMakeNoProduct) {
    TestDatabase s;
    const QList<Eat> entries = {makeEat(QStringLiteral("Хлеб"), 100, 8, 1, 48, 240),
                                makeEat(QString(), 100, 1, 1, 1, 17),
                                makeEat(QStringLiteral("  \t "), 100, 1, 1, 1, 17),
                                makeEat(QStringLiteral(" Сыр "), 100, 25, 30, 0, 370)};
    const auto result = s->stores.products.insertProductsInChunks(Table::Own, entries);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.added, 2);
    // The total counts only entries with a usable name, so the two blank ones are left out of it
    // and progress can still reach its end.
    EXPECT_EQ(result.total, 2);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 2);
}

TEST(ProductStore, AFailingGroupIsRolledBackAndTheEarlierGroupsStay) {
    TestDatabase s;
    QList<Eat> entries = numberedEntries(5000);
    // Entry 2500 falls into the second group, entries 2000 to 3999. The 500 rows inserted before
    // it in that group must vanish again, and the third group is not tried, which leaves 2000 rows
    // and one report.
    entries[2500].name = QStringLiteral("ошибка");
    failInsertsOf(s, QStringLiteral("food2"), QStringLiteral("ошибка"));
    QList<int> reports;
    const auto result = s->stores.products.insertProductsInChunks(
        Table::Own, entries, [&](int added, int) { reports.append(added); });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.added, 2000);
    EXPECT_EQ(result.total, 5000);
    EXPECT_EQ(reports, QList<int>{2000});
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 2000);
    // A refusal by a trigger must not be mistaken for a lack of space.
    EXPECT_FALSE(DatabaseProblem::isDiskFull(result.error));

    // The connection is usable afterwards: no transaction was left open.
    s->stores.products.saveProduct(Table::Own, Food{0, QStringLiteral("Чай"), 0, 0, 0, 1});
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 2001);
}

TEST(ProductStore, AFullDiskIsToldAsSuchAndTheGroupsBeforeItStay) {
    TestDatabase s;
    Connection& db = s.database.connection();
    // The file may grow by a few hundred pages only: as a disk that fills up midway.
    const int pages = db.execAndGet("pragma page_count").getInt();
    // Past this limit SQLite reports the same error code as for a full disk. The limit holds for
    // this connection only, so the insert has to run on the same one.
    db.exec("pragma max_page_count = " + std::to_string(pages + 300));
    const QList<Eat> entries = numberedEntries(30000);
    const auto result = s->stores.products.insertProductsInChunks(Table::Own, entries);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(DatabaseProblem::isDiskFull(result.error)) << result.error.toStdString();
    EXPECT_LT(result.added, result.total);
    // A remainder would mean that part of the failed group was counted.
    EXPECT_EQ(result.added % ProductStore::chunkSize, 0);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), result.added);
}

TEST(ProductStore, TheShippedCatalogueRestoresIntoTheChosenTable) {
    TestDatabase s;
    const Workbook::ReadResult shipped =
        Workbook::readWorkbookFile(QString::fromLatin1(Workbook::shippedCatalogue));
    ASSERT_TRUE(shipped.ok()) << shipped.error.toStdString();
    const int baseRows = rowCount(s, QStringLiteral("food"));
    // The base products, less those of 0 kcal (water, tea), which the reader drops.
    ASSERT_GT(shipped.count(), baseRows - 10);
    ASSERT_LE(shipped.count(), baseRows);

    const auto result = s->stores.products.insertProductsInChunks(Table::Own, shipped.entries);
    EXPECT_EQ(result.added, shipped.count());
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), shipped.count());
    EXPECT_EQ(rowCount(s, QStringLiteral("food")), baseRows);
    // Restoring again doubles them: nothing is deleted first.
    s->stores.products.insertProductsInChunks(Table::Own, shipped.entries);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 2 * shipped.count());
}

TEST(ProductStore, DeletingAllEmptiesOnlyTheChosenTable) {
    TestDatabase s;
    const int baseRows = rowCount(s, QStringLiteral("food"));
    // With an empty base table, the check that it stays unchanged would prove nothing.
    ASSERT_GT(baseRows, 0);
    s->stores.products.insertProductsInChunks(Table::Own, numberedEntries(30));
    EXPECT_EQ(s->stores.products.deleteAllProducts(Table::Own), 30);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 0);
    EXPECT_EQ(rowCount(s, QStringLiteral("food")), baseRows);
}

TEST(ProductStore, ACopyNeedsANameFreeInItsOwnTable) {
    TestDatabase s;
    const Food milk{0, QStringLiteral("Молоко домашнее"), 3.2, 4, 4.7, 66};
    s->stores.products.saveProduct(Table::Base, milk);
    const Food kefir{0, QStringLiteral("Кефир"), 3, 2.5, 4, 53};
    s->stores.products.saveProduct(Table::Own, kefir);

    // Taken in food2: refused, nothing written.
    EXPECT_FALSE(s->stores.products.copyProduct(Table::Own, kefir, QStringLiteral("Кефир")));
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 1);
    // Only in food: no obstacle for a copy in food2.
    EXPECT_EQ(s->stores.products.countNamed(Table::Own, milk.name), 0);
    // The copy takes the values of kefir and the name of milk. Their kcal differ, 53 against 66,
    // so the check of calo below shows which product the values came from.
    EXPECT_TRUE(s->stores.products.copyProduct(Table::Own, kefir, milk.name));
    const QList<Food> own = s->stores.products.loadProducts(Table::Own);
    ASSERT_EQ(own.size(), 2);
    EXPECT_EQ(own[1].name, milk.name);
    EXPECT_DOUBLE_EQ(own[1].calo, kefir.calo);
    EXPECT_EQ(s->stores.products.countNamed(Table::Own, milk.name), 1);
}

TEST(ProductStore, SavingAnEditedProductReplacesItsRowUnderANewId) {
    TestDatabase s;
    const Food bread{0, QStringLiteral("Хлеб ржаной"), 6.6, 1.2, 34.2, 181};
    const std::int64_t id = s->stores.products.saveProduct(Table::Own, bread);

    const std::int64_t newId = s->stores.products.replaceProduct(Table::Own, id, bread);
    // In an empty table a plain SQLite rowid starts again at 1, so deleting the only row before
    // inserting could hand out the old id again, unless the table never reuses ids.
    EXPECT_NE(newId, id);
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 1);
    Food stored = storedProduct(s, Table::Own, newId);
    // bread was built with id 0, so the id is cleared to compare only the name and values.
    stored.id = 0;
    EXPECT_EQ(stored, bread);

    // A new product (no id) deletes nothing.
    s->stores.products.replaceProduct(Table::Own, std::nullopt, bread);
    // The second row has the same name: unlike copyProduct, replaceProduct does not refuse a name
    // already taken.
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 2);
}

TEST(ProductStore, AFailedSaveKeepsTheOldRow) {
    TestDatabase s;
    const std::int64_t id =
        s->stores.products.saveProduct(Table::Base, Food{0, QStringLiteral("Гречка"), 12.6, 3.3, 57, 313});
    failInsertsOf(s, QStringLiteral("food"), QStringLiteral("Гречка ядрица"));
    // A single save throws, whereas the bulk insert catches the failure and returns it in its
    // result. The trigger refuses only the new name, so the old row could be saved before and must
    // still be there afterwards.
    EXPECT_THROW(s->stores.products.replaceProduct(
                     Table::Base, id, Food{0, QStringLiteral("Гречка ядрица"), 12.6, 3.3, 57, 313}),
                 std::exception);
    EXPECT_EQ(storedProduct(s, Table::Base, id).name, QStringLiteral("Гречка"));
}

TEST(ProductStore, TheListHoldsNamesWithBothWordsAtMost100) {
    TestDatabase s;
    s->stores.products.deleteAllProducts(Table::Own);
    s->stores.products.insertProductsInChunks(Table::Own, numberedEntries(150));
    s->stores.products.insertProductsInChunks(
        Table::Own, {makeEat(QStringLiteral("Сыр твёрдый"), 100, 25, 30, 0, 370),
                     makeEat(QStringLiteral("Твердый сыр российский"), 100, 24, 29, 0, 360),
                     makeEat(QStringLiteral("Сыр плавленый"), 100, 10, 20, 5, 250)});
    // 153 rows are stored, and an empty filter lets them all through, so the limit alone cuts the
    // list to 100.
    EXPECT_EQ(s->stores.products.listProducts(Table::Own, {}).size(), 100);

    struct Case {
        QString first, second;
        QStringList names;
    };
    // Results come sorted by name, not in the order of insertion, so "Сыр плавленый" stands first
    // although it was added last. The filter words are used as given, spaces included: "Продукт
    // 0014" finds 00140 to 00149 but not "Продукт 00014", which holds "0014" without the text
    // before it.
    const QList<Case> cases = {
        {QStringLiteral("сыр"),
         QString(),
         {QStringLiteral("Сыр плавленый"), QStringLiteral("Сыр твёрдый"),
          QStringLiteral("Твердый сыр российский")}},
        {QStringLiteral("твердый"),
         QStringLiteral("сыр"),
         {QStringLiteral("Сыр твёрдый"), QStringLiteral("Твердый сыр российский")}},
        {QStringLiteral("Продукт 0014"),
         QString(),
         {QStringLiteral("Продукт 00140"), QStringLiteral("Продукт 00141"), QStringLiteral("Продукт 00142"),
          QStringLiteral("Продукт 00143"), QStringLiteral("Продукт 00144"), QStringLiteral("Продукт 00145"),
          QStringLiteral("Продукт 00146"), QStringLiteral("Продукт 00147"), QStringLiteral("Продукт 00148"),
          QStringLiteral("Продукт 00149")}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const Food& food : s->stores.products.listProducts(Table::Own, {c.first, c.second}))
            names << food.name;
        EXPECT_EQ(names, c.names) << c.first.toStdString();
    }
}

// The restore copies the file as it lies on the disk: after a bulk insert nothing of it may be
// left in a write-ahead log beside the file, whether the insert ended well or not.
TEST(ProductStore, ABulkInsertLeavesEveryRowInTheFileItself) {
    TestDatabase s;
    // SQLite puts the write-ahead log beside the database, under the same name with "-wal" added.
    const QString log = s.database.path() + QStringLiteral("-wal");
    auto journalMode = [&s] {
        return QString::fromStdString(s.database.connection().execAndGet("PRAGMA journal_mode").getString());
    };
    EXPECT_TRUE(s->stores.products.insertProductsInChunks(Table::Own, numberedEntries(2500)).ok());
    EXPECT_EQ(journalMode(), QStringLiteral("delete"));
    EXPECT_FALSE(QFileInfo::exists(log));

    // Set only now, because the first insert contained this name too. Number 2100 lies in the
    // second group, so this run fails after a full group has been committed, which is the case
    // where a log could be left behind.
    failInsertsOf(s, QStringLiteral("food2"), QStringLiteral("Продукт 02100"));
    EXPECT_FALSE(s->stores.products.insertProductsInChunks(Table::Own, numberedEntries(2500)).ok());
    EXPECT_EQ(journalMode(), QStringLiteral("delete"));
    EXPECT_FALSE(QFileInfo::exists(log));
    // 2500 rows of the first run and the 2000 of the second run's first group.
    EXPECT_EQ(rowCount(s, QStringLiteral("food2")), 4500);
}

TEST(ProductStore, AFileLeftWithItsLogGoesBackToTheRollbackJournalOnOpening) {
    TestFolder folder;
    // A DatabaseFile is made and closed just to learn its path, which outlives it as a copy.
    const QString path = [&] {
        DatabaseFile made(folder.path());
        return made.path();
    }();
    {
        DatabaseFile first(folder.path());
        // WAL mode is recorded in the file itself, so it outlasts this connection and the next
        // opening has to switch it back. The surrounding block closes the connection before that.
        first.connection().exec("PRAGMA journal_mode = WAL");
        first.connection().exec(
            "INSERT INTO food2 (name, prote, fat, carb, calo) VALUES ('Лог', 1, 2, 3, 4)");
    }
    DatabaseFile reopened(folder.path());
    EXPECT_EQ(reopened.connection().execAndGet("PRAGMA journal_mode").getString(), "delete");
    // The row was written while the file was in WAL mode, so leaving that mode must not lose it.
    EXPECT_EQ(reopened.connection().execAndGet("SELECT count(*) FROM food2 WHERE name = 'Лог'").getInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}
