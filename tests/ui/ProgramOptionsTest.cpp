// The window program's command line: --help and --version answer without a window or a database,
// Qt's own options are Qt's, anything else is refused.

#include "ProgramRun.h"
#include "TestSupport.h"

#include <QDir>

#include <csignal>
#include <gtest/gtest.h>

namespace {

// A run with no display to be had: a start that made its application object would fail.
void withoutDisplay(ProgramRun& run) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        run.environment.remove(QString::fromLatin1(name));
}

} // namespace

TEST(ProgramOptions, HelpVersionAndRefusalsNeedNoWindowAndNoDatabase) {
    const struct {
        QStringList args;
        int status;
        const char* said; // the start of what it prints
    } cases[] = {
        {{QStringLiteral("--help")}, 0, "Использование: pelmora [ПАРАМЕТР]\n"},
        {{QStringLiteral("-h")}, 0, "Использование: pelmora [ПАРАМЕТР]\n"},
        {{QStringLiteral("--version")}, 0, "pelmora " PELMORA_VERSION "\n"},
        {{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-v")},
         0,
         "pelmora " PELMORA_VERSION "\n"},
        {{QStringLiteral("--verbose")}, 2, "pelmora: неизвестный параметр «--verbose»\n"},
        {{QStringLiteral("day.xlsx")}, 2, "pelmora: лишний аргумент «day.xlsx»"},
        {{QStringLiteral("-platform")}, 2, "pelmora: у параметра «-platform» нет значения\n"},
        // Qt reads -platform only with its value after it.
        {{QStringLiteral("-platform=offscreen")}, 2, "pelmora: неизвестный параметр «-platform=offscreen»\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        TestFolder home;
        TestFolder runtime;
        ProgramRun run(home.path(), runtime.path(), c.args);
        withoutDisplay(run);
        run.start();
        EXPECT_EQ(run.ended(), c.status) << run.output();
        EXPECT_TRUE(run.text().startsWith(str(c.said))) << run.output();
        if (c.status == 2) {
            EXPECT_TRUE(run.text().endsWith(str("Подробнее: pelmora --help\n"))) << run.output();
        }
        EXPECT_TRUE(QDir(home.path()).isEmpty()) << "a data folder was made";
        EXPECT_TRUE(QDir(runtime.path()).isEmpty()) << "a lock was taken";
    }
}

TEST(ProgramOptions, QtsOwnOptionsAreLeftToQt) {
    TestFolder home;
    TestFolder runtime;
    ProgramRun run(home.path(), runtime.path(),
                   {QStringLiteral("--platform"), QStringLiteral("offscreen"),
                    QStringLiteral("-style=fusion"), QStringLiteral("-reverse")});
    withoutDisplay(run);
    run.start();
    ASSERT_TRUE(run.listening()) << run.output();
    EXPECT_EQ(run.endOn(SIGTERM), 0) << run.output();
}
