#include "core/store/TableChanges.h"

#include "TestSupport.h"
#include "core/backup/DatabaseBackup.h"
#include "core/backup/DatabaseRestore.h"
#include "core/store/SqlAccess.h"
#include "core/store/TableNames.h"

#include <QDateTime>

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The notices a database file gives, each a sorted list of table names.
struct Notices {
    TestDatabase s;
    QList<QStringList> told;
    Notices() {
        // The listener keeps a pointer to this object, so a Notices must stay where it was built
        // and not be copied or moved.
        s.database.setChangeListener([this](const QSet<QString>& tables) {
            QStringList names(tables.begin(), tables.end());
            // A QSet has no fixed order, so the names are sorted before they can be compared with
            // a written list.
            names.sort();
            told.append(names);
        });
        // The listener is already set at this point, so a notice from opening would be collected
        // too. The read case expects none, so opening must stay silent.
        s.database.connection();
    }
};

Eat dayEntry(const QString& name, std::int64_t day) {
    Eat entry = makeEat(name, 100, 1, 1, 1, 10);
    entry.day = day;
    return entry;
}

} // namespace

TEST(TableChanges, EveryWriteIsToldOnceWhenWholeWithTheTablesItChanged) {
    const struct {
        const char* what;
        std::function<void(Stores&, Connection&)> write;
        QList<QStringList> told;
    } cases[] = {
        {"one entry",
         [](Stores& stores, Connection&) { stores.day.saveEntry(dayEntry(QStringLiteral("Суп"), 5)); },
         {{"eat"}}},
        // The first reading of a day makes its notes row.
        {"a day read first", [](Stores& stores, Connection&) { stores.day.loadDayEntries(5); }, {{"notes"}}},
        {"a weight of a day without notes",
         [](Stores& stores, Connection&) { stores.day.updateNotesWeight(5, 70); },
         {}},
        // A header and its entries in one transaction: one notice naming both tables.
        {"a new ration",
         [](Stores& stores, Connection&) {
             TemplateName ration;
             ration.name = QStringLiteral("Будни");
             stores.rations.createRation(ration, {makeEat(QStringLiteral("Каша"), 200, 3, 2, 15, 90)});
         },
         {{"eat2", "name2"}}},
        // An unconditioned DELETE empties the table without naming rows: still told.
        {"every own product",
         [](Stores& stores, Connection&) { stores.products.deleteAllProducts(ProductStore::Table::Own); },
         {{"food2"}}},
        {"several writes held together",
         [](Stores& stores, Connection& db) {
             const TableChanges::Hold outer(db.changes());
             const TableChanges::Hold inner(db.changes());
             stores.day.saveEntry(dayEntry(QStringLiteral("Чай"), 6));
             stores.day.saveEntry(dayEntry(QStringLiteral("Хлеб"), 6));
         },
         {{"eat"}}},
        {"a read", [](Stores& stores, Connection&) { stores.day.loadNotes(5); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Notices n;
        c.write(n.s.stores, n.s.database.connection());
        EXPECT_EQ(n.told, c.told);
    }
}

TEST(TableChanges, ARestoredCopyIsToldAsEveryTableChanged) {
    Notices n;
    const QString copy = n.s.folder.file(QStringLiteral("copy.db"));
    ASSERT_TRUE(DatabaseBackup::write(n.s.database.connection(), copy).ok);
    // Drops anything told before the restore, so only the restore's own notice is compared.
    n.told.clear();
    ASSERT_TRUE(DatabaseRestore::restore(n.s.database, copy, QDateTime::currentDateTime()).ok);
    QStringList all = TableNames::all();
    all.sort();
    // Exactly one notice is expected, with both lists sorted the same way.
    EXPECT_EQ(n.told, QList<QStringList>{all});
}

// SQLite says only that another connection wrote (PRAGMA data_version), not what: once looked
// for, every table is told; the program's own writes are told as ever, and a look never waits
// for another program's lock.
TEST(TableChanges, AnotherProgramsWriteIsToldAsEveryTableOnceLookedFor) {
    Notices n;
    Connection& db = n.s.database.connection();
    db.setBusyTimeout(600000); // a look that waited for the lock below would outlast the test
    SQLite::Database other(n.s.database.path().toStdString(), SQLite::OPEN_READWRITE);
    QStringList all = TableNames::all();
    all.sort();

    EXPECT_FALSE(db.lookForOtherWriters());
    n.s.stores.day.saveEntry(dayEntry(QStringLiteral("Суп"), 5));
    EXPECT_FALSE(db.lookForOtherWriters()) << "the program's own write";
    n.told.clear();

    other.exec("update notes set weight = 70.5");
    other.exec("insert into eat (day, name) values (5, 'Чай')");
    EXPECT_TRUE(n.told.isEmpty()) << "not before it is looked for";
    EXPECT_TRUE(db.lookForOtherWriters());
    EXPECT_EQ(n.told, QList<QStringList>{all});
    EXPECT_FALSE(db.lookForOtherWriters()) << "told once";

    other.exec("BEGIN EXCLUSIVE");
    other.exec("insert into eat (day, name) values (6, 'Хлеб')");
    EXPECT_FALSE(db.lookForOtherWriters()) << "locked: looked at again next time";
    other.exec("COMMIT");
    n.told.clear();
    EXPECT_TRUE(db.lookForOtherWriters());
    EXPECT_EQ(n.told, QList<QStringList>{all});
}

namespace {

// What one row watch was told.
struct TellingWatch final : TableChanges::RowWatch {
    std::string followed;
    QList<std::pair<QString, std::int64_t>> rows;
    int rollbacks = 0;
    explicit TellingWatch(std::string table) : followed(std::move(table)) {}
    bool follows(std::string_view table) const override { return table == followed; }
    void rowWritten(std::string_view table, std::int64_t rowid) override {
        if (table == followed)
            rows.append({QString::fromUtf8(table.data(), static_cast<qsizetype>(table.size())), rowid});
    }
    void tableRewritten(std::string_view) override {}
    void rolledBack() override { ++rollbacks; }
};

} // namespace

// Several watches listen at once: each is told every row of the tables it follows, also those of
// an unconditioned DELETE that one of them alone follows, and one removed is told nothing more.
TEST(TableChanges, EveryRowWatchIsToldTheRowsOfItsTables) {
    TestDatabase s;
    Connection& db = s.database.connection();
    TellingWatch rations("name2");
    TellingWatch entries("eat2");
    db.changes().addRowWatch(&rations);
    db.changes().addRowWatch(&entries);
    TemplateName header;
    header.name = QStringLiteral("Будни");
    const std::int64_t ration =
        s.stores.rations.createRation(header, {makeEat(QStringLiteral("Каша"), 200, 3, 2, 15, 90),
                                               makeEat(QStringLiteral("Чай"), 200, 0, 0, 1, 2)});
    ASSERT_EQ(rations.rows.size(), 1);
    EXPECT_EQ(rations.rows[0].second, ration);
    ASSERT_EQ(entries.rows.size(), 2);

    entries.rows.clear();
    Sql::rawUpdate(db, QStringLiteral("delete from eat2"));
    EXPECT_EQ(entries.rows.size(), 2) << "each row of the emptied table named";

    db.changes().removeRowWatch(&entries);
    Sql::rawUpdate(db, QStringLiteral("update name2 set calo = '5'"));
    EXPECT_EQ(rations.rows.size(), 2);
    EXPECT_EQ(entries.rows.size(), 2);
    try {
        Sql::transaction(db, [&] {
            Sql::rawUpdate(db, QStringLiteral("update name2 set calo = '6'"));
            throw std::runtime_error("rolled back");
        });
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rations.rollbacks, 1);
    EXPECT_EQ(entries.rollbacks, 0);
    db.changes().removeRowWatch(&rations);
}
