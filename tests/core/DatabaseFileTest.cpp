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
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

TEST(DatabaseFile, FirstStartCopiesTheShippedDatabaseByteForByte) {
    TestFolder folder;
    const QString dataFolder = folder.file(QStringLiteral("new/sub"));
    DatabaseFile file(dataFolder);
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(QFile::exists(file.path())); // nothing happens before the first data operation

    file.connection();
    ASSERT_TRUE(QFile::exists(file.path()));
    EXPECT_EQ(readFile(file.path()), readFile(QString::fromLatin1(DatabaseFile::shippedResource)));
    for (const char* table : {"eat", "eat2", "eat4", "food", "food2", "name2", "name4", "notes", "profile"})
        EXPECT_TRUE(file.connection().tableExists(table)) << table;
}

TEST(DatabaseFile, LaterStartsKeepTheUsersFile) {
    TestFolder folder;
    {
        DatabaseFile first(folder.path());
        Sql::rawUpdate(first.connection(), QStringLiteral("insert into food2 (name, prote, fat, carb, calo) "
                                                          "values ('Мой хлеб', 1, 2, 3, 4)"));
    }
    const QByteArray modified = readFile(folder.file(QStringLiteral("b4.db")));
    DatabaseFile second(folder.path());
    const auto rows = Sql::rawQuery(second.connection(), QStringLiteral("select name from food2"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(QStringLiteral("name")).toString(), QStringLiteral("Мой хлеб"));
    EXPECT_EQ(readFile(folder.file(QStringLiteral("b4.db"))), modified);
}

TEST(DatabaseFile, ADamagedFileIsReportedAndLeftAsItIs) {
    const QByteArray notADatabase = "This is a letter, not a database.\n" + QByteArray(4096, 'x');
    const QByteArray foreignDatabaseHeader = QByteArray("SQLite format 3\0", 16) + QByteArray(200, '\0');
    for (const QByteArray& content : {notADatabase, foreignDatabaseHeader}) {
        TestFolder folder;
        writeFile(folder.file(QStringLiteral("b4.db")), content);
        DatabaseFile file(folder.path());
        try {
            file.connection();
            FAIL() << "a damaged file must not open";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(file.path()))) << error.what();
        }
        EXPECT_EQ(readFile(file.path()), content);
    }
}

TEST(DatabaseFile, AnEmptyFileIsFilledLikeAMissingOne) {
    TestFolder folder;
    writeFile(folder.file(QStringLiteral("b4.db")), QByteArray());
    DatabaseFile file(folder.path());
    file.connection();
    EXPECT_EQ(readFile(file.path()), readFile(QString::fromLatin1(DatabaseFile::shippedResource)));
}

TEST(DatabaseFile, AFolderThatCannotBeCreatedIsReported) {
    TestFolder folder;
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
    if (!root)
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    DatabaseFile file(target);
    EXPECT_THROW(file.connection(), DatabaseError);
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
    other.exec("BEGIN EXCLUSIVE");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.exec("COMMIT");
    });
    EXPECT_NO_THROW(
        Sql::rawUpdate(file.connection(), QStringLiteral("insert into food2 (name, prote, fat, "
                                                         "carb, calo) values ('Хлеб', 1, 2, 3, 4)")));
    release.join();
}

TEST(DatabaseFile, FirstStartsAtOnceEndOnOneFile) {
    // Every start opens before any writes: a file replaced under an open connection would lose
    // that connection's row, or refuse it as read-only.
    constexpr int starts = 6;
    for (int round = 0; round < 3; ++round) {
        TestFolder folder;
        std::vector<std::unique_ptr<DatabaseFile>> files;
        for (int i = 0; i < starts; ++i)
            files.push_back(std::make_unique<DatabaseFile>(folder.path()));
        std::latch allOpen(starts);
        std::atomic<int> failures = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < starts; ++i) {
            threads.emplace_back([&, i] {
                Connection* db = nullptr;
                try {
                    db = &files[i]->connection();
                } catch (const std::exception&) {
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
        EXPECT_EQ(Sql::rawQuery(check.connection(), QStringLiteral("select name from food2")).size(), starts);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("b4.db")});
    }
}
