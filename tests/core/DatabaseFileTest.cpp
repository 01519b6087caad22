/*
 * Checks how the program's database file is created, opened and upgraded, using real files in
 * temporary folders. Constructing a DatabaseFile touches nothing; the first call of connection()
 * creates the folder, puts the shipped database in place if the file is missing or empty, and
 * opens it. A file with content is kept, and one that cannot be opened is reported as a
 * DatabaseError. Opening also removes the search index of an earlier version, but not objects of
 * other programs that happen to bear its names. Several starts at once must end up sharing one
 * file.
 */
#include "core/store/DatabaseFile.h"

#include "TestSupport.h"
#include "core/store/DatabaseError.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Database.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <map>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(DatabaseFile, FirstStartCopiesTheShippedDatabaseByteForByte) {
    TestFolder folder;
    // Two levels that do not exist yet, so opening has to create the whole path and not just the
    // last folder.
    const QString dataFolder = folder.file(QStringLiteral("new/sub"));
    DatabaseFile file(dataFolder);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(QFile::exists(file.path())); // nothing happens before the first data operation

    file.connection();
    ASSERT_TRUE(QFile::exists(file.path()));
    // Opening must not write to the fresh copy: a single changed byte, even in the header, would
    // show here.
    EXPECT_EQ(readFile(file.path()), readFile(QString::fromLatin1(DatabaseFile::shippedResource)));
    for (const char* table : {"eat", "eat2", "eat4", "food", "food2", "name2", "name4", "notes", "profile"})
        EXPECT_TRUE(file.connection().tableExists(table)) << table;
}

TEST(DatabaseFile, LaterStartsKeepTheUsersFile) {
    TestFolder folder;
    {
        // The braces close this connection before the file is read as bytes and opened again, as a
        // later start of the program would find it.
        DatabaseFile first(folder.path());
        Sql::rawUpdate(first.connection(), QStringLiteral("insert into food2 (name, prote, fat, carb, calo) "
                                                          "values ('Мой хлеб', 1, 2, 3, 4)"));
    }
    const QByteArray modified = readFile(folder.file(QStringLiteral("b4.db")));
    DatabaseFile second(folder.path());
    const auto rows = Sql::rawQuery(second.connection(), QStringLiteral("select name from food2"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("name")).toString(), QStringLiteral("Мой хлеб"));
    // Opening and reading an existing file must leave it unchanged to the byte, so the upgrade
    // steps may write only when there is something to upgrade.
    EXPECT_EQ(readFile(folder.file(QStringLiteral("b4.db"))), modified);
}

TEST(DatabaseFile, ADamagedFileIsReportedAndLeftAsItIs) {
    const QByteArray notADatabase = "This is a letter, not a database.\n" + QByteArray(4096, 'x');
    // The length 16 is given because the header text ends in a zero byte, which a constructor
    // working from a C string would cut off. The file then begins like a database but has nothing
    // usable after that.
    const QByteArray foreignDatabaseHeader = QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\0');
    for (const QByteArray& content : {notADatabase, foreignDatabaseHeader}) {
        TestFolder folder;
        writeFile(folder.file(QStringLiteral("b4.db")), content);
        DatabaseFile file(folder.path());
        // Caught by hand because the message is checked too: it has to name the file by its full
        // path in the platform's own notation.
        try {
            file.connection();
            FAIL() << "a damaged file must not open";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(file.path()))) << error.what();
        }
        // The failed opening must not replace the file with the shipped one, since its content may
        // still be worth rescuing.
        EXPECT_EQ(readFile(file.path()), content);
    }
}

TEST(DatabaseFile, AnEmptyFileIsFilledLikeAMissingOne) {
    TestFolder folder;
    // SQLite itself opens a file of zero bytes as a valid database without tables, so the empty
    // file has to be recognised before that and filled.
    writeFile(folder.file(QStringLiteral("b4.db")), QByteArray());
    DatabaseFile file(folder.path());
    file.connection();
    EXPECT_EQ(readFile(file.path()), readFile(QString::fromLatin1(DatabaseFile::shippedResource)));
}

TEST(DatabaseFile, AFolderThatCannotBeCreatedIsReported) {
    TestFolder folder;
    // A regular file takes the place of the parent folder, so creating "blocker/data" fails for
    // every user, root included.
    writeFile(folder.file(QStringLiteral("blocker")), "a file where the folder should be");
    DatabaseFile file(folder.file(QStringLiteral("blocker/data")));
    EXPECT_THROW(file.connection(), DatabaseError);
    EXPECT_FALSE(file.isOpen());
}

TEST(DatabaseFile, AFolderThatCannotBeWrittenIsReported) {
    TestFolder folder;
    // Root writes into read-only folders; /proc/self takes no new files from anyone.
    const bool root = geteuid() == 0;
    const QString target = root ? QStringLiteral("/proc/self") : folder.path();
    // Read and execute permission remain, so the folder can still be entered and searched; only
    // creating a file in it fails.
    if (!root)
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DatabaseFile file(target);
    EXPECT_THROW(file.connection(), DatabaseError);
    // Restores the temporary folder's permissions before it goes out of scope. Under root the
    // target is /proc/self, which was not changed.
    if (!root)
        QFile::setPermissions(target,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::exists(file.path()));
}

TEST(DatabaseFile, ABriefLockOfAnotherConnectionIsWaitedFor) {
    TestFolder folder;
    DatabaseFile file(folder.path());
    file.connection();
    SQLite::Database other(file.path().toStdString(), SQLite::OPEN_READWRITE);
    // The lock is taken before the thread starts, so the write below is certain to meet it. A
    // connection without a busy timeout would fail at once with "database is locked".
    other.exec("BEGIN EXCLUSIVE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    // The write has to outlast the 300 ms until the other connection commits. An exception is
    // caught here, so the join below is reached in any case.
    EXPECT_NO_THROW(
        Sql::rawUpdate(file.connection(), QStringLiteral("insert into food2 (name, prote, fat, "
                                                         "carb, calo) values ('Хлеб', 1, 2, 3, 4)")));
    // Must run before the function ends: destroying a joinable std::thread terminates the program,
    // and the thread still uses `other`.
    release.join();
}

TEST(DatabaseFile, FirstStartsAtOnceEndOnOneFile) {
    // Every start opens before any writes: a file replaced under an open connection would lose
    // that connection's row, or refuse it as read-only.
    constexpr int starts = 6;
    for (int round = 0; round < 3; ++round) {
        TestFolder folder;
        std::vector<std::unique_ptr<DatabaseFile>> files;
        // Only constructs the objects. The files are opened inside the threads, so that the first
        // starts really compete.
        for (int i = 0; i < starts; ++i)
            files.push_back(std::make_unique<DatabaseFile>(folder.path()));
        std::latch allOpen(starts);
        // Atomic because several threads may count a failure at the same moment.
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < starts; ++i) {
            // `i` is captured by value, since the loop goes on changing it while the thread runs;
            // everything else is shared by reference.
            threads.emplace_back([&, i] {
                Connection* db = nullptr;
                try {
                    db = &files[i]->connection();
                } catch (const std::exception&) {
                    // A failed start is only counted and still goes on to the latch. Returning
                    // here would leave the other threads waiting forever for the sixth arrival.
                    ++failures;
                }
                // Blocks until the last start has opened (or failed to).
                allOpen.arrive_and_wait();
                if (!db)
                    return;
                try {
                    Sql::rawUpdate(*db,
                                   QStringLiteral("insert into food2 (name, prote, fat, carb, calo) "
                                                  "values (?, 1, 2, 3, 4)"),
                                   {QStringLiteral("start %1").arg(i)});
                } catch (const std::exception&) {
                    ++failures;
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        EXPECT_EQ(failures, 0);
        DatabaseFile check(folder.path());
        // Six rows prove that all connections wrote into the same file; a row written into a
        // replaced file would be missing.
        EXPECT_EQ(Sql::rawQuery(check.connection(), QStringLiteral("select name from food2")).size(), starts);
        // Any helper file used to put the database in place must be gone as well.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("b4.db")});
    }
}

namespace {

// The search index an earlier version made in the file for one catalogue table, statement for
// statement; `looksFirst`: its later insert trigger, which looked before it deleted.
void addEarlierSearchIndex(SQLite::Database& db, const std::string& t, bool looksFirst) {
    // For the table food2 the index is food2_search, and its three triggers are
    // food2_search_insert, _delete and _update.
    const std::string i = t + "_search";
    // With columnsize = 0 FTS5 makes no _docsize table, so the index consists of the virtual table
    // and four tables behind it: _data, _idx, _content and _config.
    db.exec("CREATE VIRTUAL TABLE " + i +
            " USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none, columnsize = 0)");
    db.exec("CREATE TRIGGER " + i + "_insert AFTER INSERT ON " + t + " BEGIN DELETE FROM " + i +
            (looksFirst ? " WHERE rowid IN (SELECT id FROM " + i + "_content WHERE id = new.id);"
                        : std::string(" WHERE rowid = new.id;")) +
            " INSERT INTO " + i + " (rowid, folded) VALUES (new.id, upper(new.name)); END");
    db.exec("CREATE TRIGGER " + i + "_delete AFTER DELETE ON " + t + " BEGIN DELETE FROM " + i +
            " WHERE rowid = old.id; END");
    db.exec("CREATE TRIGGER " + i + "_update AFTER UPDATE OF id, name ON " + t + " BEGIN DELETE FROM " + i +
            " WHERE rowid IN (old.id, new.id); INSERT INTO " + i +
            " (rowid, folded) VALUES (new.id, upper(new.name)); END");
    // The triggers cover only later changes, so the rows already in the catalogue are indexed
    // here.
    db.exec("INSERT INTO " + i + " (rowid, folded) SELECT id, upper(name) FROM " + t);
}

// "type name" of what the file holds besides the program's own tables and indexes.
QStringList objectsBesidesTheProgramsOwn(SQLite::Database& db) {
    // sqlite_master lists a virtual table and the tables behind it as type "table", so parts left
    // over from an index appear one by one. Ordering by name and type lets the result be compared
    // as a list.
    QStringList objects;
    for (const RowMap& row :
         Sql::rawQuery(db, QStringLiteral("select type, name from sqlite_master where name "
                                          "not in ('eat', 'eat2', 'eat4', 'food', 'food2', "
                                          "'name2', 'name4', 'notes', 'profile') and name "
                                          "not like 'sqlite_%' and type != 'index' "
                                          "order by name, type")))
        objects << row.value(QStringLiteral("type")).toString() + u' ' +
                       row.value(QStringLiteral("name")).toString();
    return objects;
}

} // namespace

TEST(DatabaseFile, AStartDropsAnEarlierVersionsSearchIndexAndNothingElseOfItsNames) {
    const auto earlierIndex = [](bool looksFirst) {
        // `looksFirst` is captured by value because the returned function runs long after the
        // outer call has ended.
        return [looksFirst](SQLite::Database& db) {
            for (const char* table : {"name4", "food2", "food"})
                addEarlierSearchIndex(db, table, looksFirst);
        };
    };
    // Ordinary tables under the very names of the index. A clean-up that went by name alone would
    // destroy another program's data.
    const auto plainTables = [](SQLite::Database& db) {
        db.exec("CREATE TABLE food_search (folded TEXT)");
        db.exec("INSERT INTO food_search VALUES ('МОЛОКО'), ('КЕФИР')");
        db.exec("CREATE TABLE food2_search (id INTEGER PRIMARY KEY, query TEXT, found INTEGER)");
        db.exec("INSERT INTO food2_search (query, found) VALUES ('хлеб', 3)");
        db.exec("CREATE TABLE name4_search (folded)");
        db.exec("INSERT INTO name4_search VALUES ('ВИНЕГРЕТ')");
    };
    const QStringList ftsPieces = {str("table food2_search"), str("table food2_search_config"),
                                   str("table food2_search_content"), str("table food2_search_data"),
                                   str("table food2_search_idx")};
    const struct {
        const char* what;
        std::function<void(SQLite::Database&)> make;
        QStringList left;
        std::map<std::string, int> rows; // tables of another program and their rows after the start
    } cases[] = {
        {"the first index", earlierIndex(false), {}, {}},
        {"the index with the insert that looks first", earlierIndex(true), {}, {}},
        {"another program's tables of these names, with rows",
         plainTables,
         {str("table food2_search"), str("table food_search"), str("table name4_search")},
         {{"food_search", 2}, {"food2_search", 1}, {"name4_search", 1}}},
        {"an earlier index beside another program's table",
         [&](SQLite::Database& db) {
             // Index and foreign table are mixed in one file, so the decision has to be made for
             // each catalogue table separately.
             addEarlierSearchIndex(db, "name4", true);
             addEarlierSearchIndex(db, "food2", true);
             db.exec("CREATE TABLE food_search (folded TEXT)");
             db.exec("INSERT INTO food_search VALUES ('МОЛОКО')");
         },
         {str("table food_search")},
         {{"food_search", 1}}},
        {"another program's trigger that fills the earlier table",
         [](SQLite::Database& db) {
             addEarlierSearchIndex(db, "food2", false);
             // Replaces one trigger with another of the same name but a different body. The start
             // removes the update and delete triggers it recognises, but keeps this one and the
             // index table it writes to: without that table each insert into food2 would fail.
             db.exec("DROP TRIGGER food2_search_insert");
             db.exec(
                 "CREATE TRIGGER food2_search_insert AFTER INSERT ON food2 BEGIN INSERT INTO food2_search "
                 "(rowid, folded) VALUES (new.id, new.name); END");
         },
         ftsPieces + QStringList{str("trigger food2_search_insert")},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        // The temporary object creates the shipped database and closes it at the end of the
        // statement, before another connection changes the file.
        DatabaseFile(folder.path()).connection();
        {
            // A plain connection, because opening through DatabaseFile would already run the
            // clean-up being tested. It closes at the brace, before the next start.
            SQLite::Database other(QDir(folder.path()).filePath(QStringLiteral("b4.db")).toStdString(),
                                   SQLite::OPEN_READWRITE);
            c.make(other);
        }
        DatabaseFile file(folder.path());
        Connection& db = file.connection();
        // Joined into one string so that a failure shows both lists in full.
        EXPECT_EQ(objectsBesidesTheProgramsOwn(db).join(u',').toStdString(), c.left.join(u',').toStdString());
        for (const auto& [table, count] : c.rows)
            EXPECT_EQ(db.execAndGet("select count(*) from " + table).getInt(), count) << table;
        // The catalogue takes writes as before.
        for (const char* table : {"name4", "food2", "food"}) {
            // SQLite compiles the triggers of a table with the insert, so one that still named a
            // dropped index table would throw here.
            EXPECT_NO_THROW(
                Sql::rawUpdate(db, QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values "
                                                  "('Щавелевый суп', 1, 2, 3, 4)")
                                       .arg(QLatin1String(table))))
                << table;
        }
    }
}
