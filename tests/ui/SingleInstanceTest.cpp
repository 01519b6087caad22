// The program itself started twice on one data folder, as a user does by a second click.

#include "ProgramRun.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The real program with its data under `dataHome`, telling its start.
struct WindowProgram : ProgramRun {
    explicit WindowProgram(const QString& dataHome)
        : ProgramRun(QStringLiteral(PELMORA_APP), {},
                     {{QStringLiteral("XDG_DATA_HOME"), dataHome},
                      {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                      {QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pelmora.instance.debug=true")}}) {}
};

} // namespace

TEST(SingleInstance, ASecondStartRaisesTheRunningWindowAndEndsACrashedOneIsTakenOver) {
    TestFolder home;
    WindowProgram first(home.path());
    ASSERT_TRUE(first.said("listening as")) << first.output();

    WindowProgram second(home.path());
    EXPECT_EQ(second.ended(), 0) << second.output();
    EXPECT_TRUE(first.said("raised for another start")) << first.output();
    EXPECT_TRUE(first.running());
    EXPECT_FALSE(QString::fromUtf8(second.output()).contains(QStringLiteral("listening as")));

    // Another data folder is another diary: its own window.
    TestFolder otherHome;
    WindowProgram other(otherHome.path());
    EXPECT_TRUE(other.said("listening as")) << other.output();

    // A start killed outright leaves its lock file and socket: the next start takes both over.
    first.crash();
    WindowProgram afterCrash(home.path());
    ASSERT_TRUE(afterCrash.said("listening as")) << afterCrash.output();
    WindowProgram again(home.path());
    EXPECT_EQ(again.ended(), 0) << again.output();
    EXPECT_TRUE(afterCrash.said("raised for another start")) << afterCrash.output();
}
