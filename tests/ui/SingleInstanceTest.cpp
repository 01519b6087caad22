// The program itself started twice on one data folder, as a user does by a second click.

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// One run of the real program with its data under `dataHome`, its diagnostic lines of the start
// collected.
class ProgramRun {
public:
    explicit ProgramRun(const QString& dataHome) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("pelmora.instance.debug=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(PELMORA_APP), QStringList());
    }
    ~ProgramRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Waits (at most a generous while) until the program has written `text`.
    bool said(const char* text) {
        const QDeadlineTimer deadline(60000);
        while (!m_output.contains(text) && !deadline.hasExpired()) {
            if (!m_process.waitForReadyRead(500) && m_process.state() == QProcess::NotRunning)
                break;
            m_output += m_process.readAll();
        }
        m_output += m_process.readAll();
        return m_output.contains(text);
    }

    // The exit status once the program ended by itself; -1 when it crashed or kept running.
    int ended() {
        if (!m_process.waitForFinished(60000) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }

    bool running() const { return m_process.state() == QProcess::Running; }
    void crash() {
        m_process.kill(); // SIGKILL: the lock file stays behind
        m_process.waitForFinished(10000);
    }
    std::string output() const { return m_output.toStdString(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

TEST(SingleInstance, ASecondStartRaisesTheRunningWindowAndEndsACrashedOneIsTakenOver) {
    TestFolder home;
    ProgramRun first(home.path());
    ASSERT_TRUE(first.said("listening as")) << first.output();

    ProgramRun second(home.path());
    EXPECT_EQ(second.ended(), 0) << second.output();
    EXPECT_TRUE(first.said("raised for another start")) << first.output();
    EXPECT_TRUE(first.running());
    EXPECT_FALSE(QString::fromUtf8(second.output()).contains(QStringLiteral("listening as")));

    // Another data folder is another diary: its own window.
    TestFolder otherHome;
    ProgramRun other(otherHome.path());
    EXPECT_TRUE(other.said("listening as")) << other.output();

    // A start killed outright leaves its lock file and socket: the next start takes both over.
    first.crash();
    ProgramRun afterCrash(home.path());
    ASSERT_TRUE(afterCrash.said("listening as")) << afterCrash.output();
    ProgramRun again(home.path());
    EXPECT_EQ(again.ended(), 0) << again.output();
    EXPECT_TRUE(afterCrash.said("raised for another start")) << afterCrash.output();
}
