// The program itself started twice on one data folder, as a user does by a second click.

#include "ProgramRun.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

const QString instanceRules = QStringLiteral("pelmora.instance.debug=true");

} // namespace

TEST(SingleInstance, ASecondStartRaisesTheRunningWindowAndEndsACrashedOneIsTakenOver) {
    TestFolder home;
    TestFolder runtime;
    ProgramRun first(home.path(), runtime.path(), {}, instanceRules);
    // An earlier version's lock in the data folder, left by a start killed outright (its process
    // is gone): the first start removes it.
    QDir().mkpath(first.dataFolder());
    writeFile(QDir(first.dataFolder()).filePath(QStringLiteral("pelmora.lock")),
              "2147483000\npelmora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    first.start();
    ASSERT_TRUE(first.said("listening as")) << first.output();
    // The socket and the lock are in the runtime folder; the data folder holds the user's files alone.
    EXPECT_TRUE(QFile::exists(first.socketPath()));
    EXPECT_TRUE(QFile::exists(first.lockPath()));
    EXPECT_EQ(QDir(first.dataFolder()).entryList(QDir::Files), QStringList{QStringLiteral("b4.db")});

    ProgramRun second(home.path(), runtime.path(), {}, instanceRules);
    second.start();
    EXPECT_EQ(second.ended(), 0) << second.output();
    EXPECT_TRUE(first.said("raised for another start")) << first.output();
    EXPECT_TRUE(first.running());
    EXPECT_FALSE(second.text().contains(QStringLiteral("listening as")));

    // Another data folder is another diary: its own window.
    TestFolder otherHome;
    ProgramRun other(otherHome.path(), runtime.path(), {}, instanceRules);
    other.start();
    EXPECT_TRUE(other.said("listening as")) << other.output();

    // A start killed outright leaves its lock file and socket: the next start takes both over.
    first.crash();
    ASSERT_TRUE(QFile::exists(first.socketPath()));
    ProgramRun afterCrash(home.path(), runtime.path(), {}, instanceRules);
    afterCrash.start();
    ASSERT_TRUE(afterCrash.said("listening as")) << afterCrash.output();
    ProgramRun again(home.path(), runtime.path(), {}, instanceRules);
    again.start();
    EXPECT_EQ(again.ended(), 0) << again.output();
    EXPECT_TRUE(afterCrash.said("raised for another start")) << afterCrash.output();
}
