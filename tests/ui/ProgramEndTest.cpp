// The end of a run that the session or a terminal asks for by a signal, and where the run keeps
// its socket and lock.

#include "ProgramRun.h"
#include "TestSupport.h"
#include "core/app/RuntimeFolder.h"
#include "core/buffer/BufferFile.h"
#include "ui/buffer/BufferKeeper.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/QuitSignals.h"
#include "ui/state/AppSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// A home folder whose data folder's path is far longer than a socket's path may be.
QString deepFolder(const QString& base) {
    QString path = base;
    for (int i = 0; i < 4; ++i)
        path += u'/' + QString(60, QChar(u'a' + i));
    QDir().mkpath(path);
    return path;
}

// XDG_RUNTIME_DIR as a test sets it, back as it was afterwards.
class RuntimeVariable {
public:
    explicit RuntimeVariable(const QByteArray& value)
        : m_had(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), m_before(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", value);
    }
    ~RuntimeVariable() {
        if (m_had)
            qputenv("XDG_RUNTIME_DIR", m_before);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    bool m_had;
    QByteArray m_before;
};

} // namespace

// Logout, shutdown and `kill` (SIGTERM), Ctrl+C (SIGINT), a closed terminal (SIGHUP): each ends the
// run as closing the window does, with or without a runtime folder of the session, from a home
// folder of any length.
TEST(ProgramEnd, ASignalEndsTheRunInOrderAndTakesTheSocketAndLockAlong) {
    const struct {
        int signal;
        bool runtimeGiven;
        bool deepHome;
    } cases[] = {
        {SIGTERM, true, false},
        {SIGINT, false, true},
        {SIGHUP, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "signal " << c.signal << (c.runtimeGiven ? "" : ", no runtime folder")
                     << (c.deepHome ? ", a deep home folder" : ""));
        TestFolder home;
        TestFolder runtime;
        ProgramRun run(c.deepHome ? deepFolder(home.path()) : home.path(),
                       c.runtimeGiven ? runtime.path() : QString());
        run.start();
        ASSERT_TRUE(run.listening()) << run.output();
        ASSERT_TRUE(QFile::exists(run.lockPath()));
        if (!c.runtimeGiven) {
            // The program's own folder in /tmp, closed to everybody else.
            const QString own = QFileInfo(run.socketPath()).path();
            EXPECT_EQ(modeOf(own), static_cast<mode_t>(S_IRWXU)) << own.toStdString();
        }

        EXPECT_EQ(run.endOn(c.signal), 0) << run.output();
        EXPECT_FALSE(QFile::exists(run.socketPath()));
        EXPECT_FALSE(QFile::exists(run.lockPath()));
        EXPECT_TRUE(QFile::exists(run.dataFolder() + QStringLiteral("/b4.db")));
        EXPECT_FALSE(QFile::exists(run.dataFolder() + QStringLiteral("/b4.db-journal")));
    }
}

// The Buffer is written 200 ms after a change: a signal within them still finds it written.
TEST(ProgramEnd, ABufferChangeYoungerThanItsWriteDelayIsWrittenWhenASignalEndsTheRun) {
    TestFolder folder;
    AppSession session{folder.path()};
    MainWindow window{session};
    window.loadDay();
    window.show();
    QuitSignals quitSignals;

    session.buffer.setEntries({makeEat(str("Гречка отварная"), 180, 4, 1, 20, 110, 2)});
    ::kill(::getpid(), SIGTERM);
    // As the program's own loop: the signal leaves it with status 0.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(window.isVisible());

    BufferFile written(window.bufferKeeper()->file().path());
    EXPECT_EQ(names(written.load().entries), QStringList{str("Гречка отварная")});
}

TEST(RuntimeFolder, TheProgramsOwnFolderIsTakenOnlyWhenItIsOurs) {
    TestFolder base;
    const QString own = base.path() + QStringLiteral("/pelmora-%1").arg(::geteuid());

    // Missing: made, closed to others.
    EXPECT_EQ(RuntimeFolder::privateFolder(base.path()), own);
    EXPECT_EQ(modeOf(own), static_cast<mode_t>(S_IRWXU));
    // Ours but opened to others: closed again.
    ::chmod(QFile::encodeName(own).constData(), 0755);
    EXPECT_EQ(RuntimeFolder::privateFolder(base.path()), own);
    EXPECT_EQ(modeOf(own), static_cast<mode_t>(S_IRWXU));
    ASSERT_TRUE(QDir(own).removeRecursively());

    // Whatever else stands there is refused, with the reason.
    const QString elsewhere = base.file(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    ::chmod(QFile::encodeName(elsewhere).constData(), S_IRWXU);
    const struct {
        const char* what;
        bool superuserOnly; // only the superuser hands a folder to another user
        std::function<bool()> make;
    } refused[] = {
        {"a symbolic link to a folder of ours", false, [&] { return QFile::link(elsewhere, own); }},
        {"a file", false, [&] { return QFile(own).open(QIODevice::WriteOnly); }},
        {"another user's folder", true,
         [&] {
             return QDir().mkpath(own) && ::chown(QFile::encodeName(own).constData(), 65534, 65534) == 0 &&
                    ::chmod(QFile::encodeName(own).constData(), S_IRWXU) == 0;
         }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        QFile::remove(own);
        QDir(own).removeRecursively();
        if (c.superuserOnly && ::geteuid() != 0)
            continue;
        ASSERT_TRUE(c.make());
        QString problem;
        EXPECT_EQ(RuntimeFolder::privateFolder(base.path(), &problem), QString());
        EXPECT_FALSE(problem.isEmpty());
    }
    QFile::remove(own);
    QDir(own).removeRecursively();

    // A base whose folder would leave no room for a socket's name.
    QString problem;
    EXPECT_EQ(RuntimeFolder::privateFolder(deepFolder(base.path()), &problem), QString());
    EXPECT_FALSE(problem.isEmpty());
}

TEST(RuntimeFolder, XdgRuntimeDirIsUsedWhenItIsTheUsersAloneAndShortEnough) {
    TestFolder base;
    const QString given = base.file(QStringLiteral("run"));
    QDir().mkpath(given);
    ::chmod(QFile::encodeName(given).constData(), S_IRWXU);
    const QString open = base.file(QStringLiteral("open"));
    QDir().mkpath(open);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    const QString deep = deepFolder(base.path());
    ::chmod(QFile::encodeName(deep).constData(), S_IRWXU);
    const QString fallback = QStringLiteral("/tmp/pelmora-%1").arg(::geteuid());

    const struct {
        QString value;
        QString expected;
    } cases[] = {
        {given, given},   {QString(), fallback}, {QStringLiteral("relative/run"), fallback},
        {open, fallback}, {deep, fallback},      {base.file(QStringLiteral("missing")), fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const RuntimeVariable variable(QFile::encodeName(c.value));
        EXPECT_EQ(RuntimeFolder::path(), c.expected);
    }
}
