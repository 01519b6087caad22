/*
 * Runs a program as a child process in a prepared environment and waits on it with time limits.
 * The constructor fills the environment, start() hands it over, and the tests then wait for text,
 * for the socket or for the end. What said(), listening() and ended() read goes into one growing
 * buffer, so text that arrives during one wait is still found by a later search. The destructor
 * kills a run that is still going.
 */
#include "ProgramRun.h"

#include "ui/shell/SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <unistd.h>

namespace {

constexpr int patienceMs = 60000;

} // namespace

ProgramRun::ProgramRun(const QString& dataHome, const QString& runtime, const QStringList& args,
                       const QString& loggingRules)
    : environment(QProcessEnvironment::systemEnvironment()), program(QStringLiteral(PELMORA_APP)),
      m_dataHome(dataHome), m_runtime(runtime), m_args(args) {
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The environment begins as a copy of the test's own, so an unwanted variable has to be
    // removed, or the program would inherit the tester's value.
    if (runtime.isEmpty())
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    else
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    if (loggingRules.isEmpty())
        environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    else
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramRun::~ProgramRun() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void ProgramRun::start() {
    // Handed over here rather than in the constructor, so that a test's changes to `environment`
    // still count.
    m_process.setProcessEnvironment(environment);
    m_process.start(program, m_args);
    m_process.waitForStarted(patienceMs);
}

// Searches everything collected since the start, so text that was printed before the call counts
// at once.
bool ProgramRun::said(const char* text, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!m_output.contains(text) && !deadline.hasExpired()) {
        // A false return can also mean 500 ms of silence, so only a process that is no longer
        // running ends the wait early.
        if (!m_process.waitForReadyRead(500) && m_process.state() == QProcess::NotRunning)
            break;
        m_output += m_process.readAll();
    }
    // Picks up what was still unread when the loop broke off.
    m_output += m_process.readAll();
    return m_output.contains(text);
}

bool ProgramRun::listening() {
    const QDeadlineTimer deadline(patienceMs);
    while (!QFile::exists(socketPath()) && running() && !deadline.hasExpired()) {
        m_process.waitForReadyRead(50);
        m_output += m_process.readAll();
    }
    return QFile::exists(socketPath()) && running();
}

int ProgramRun::ended() {
    const bool finished = m_process.waitForFinished(patienceMs);
    m_output += m_process.readAll();
    if (!finished || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

int ProgramRun::endOn(int signal) {
    ::kill(static_cast<pid_t>(m_process.processId()), signal);
    return ended();
}

void ProgramRun::crash() {
    m_process.kill();
    m_process.waitForFinished(10000);
}

QString ProgramRun::dataFolder() const {
    return m_dataHome + QStringLiteral("/Pelmora");
}

QString ProgramRun::socketPath() const {
    // With no runtime folder the path falls back to one named after the effective user: user 1000
    // gets /tmp/pelmora-1000.
    const QString runtime =
        m_runtime.isEmpty() ? QStringLiteral("/tmp/pelmora-%1").arg(::geteuid()) : m_runtime;
    return runtime + u'/' + SingleInstance::serverName(dataFolder()) + QStringLiteral(".socket");
}

QString ProgramRun::lockPath() const {
    QString path = socketPath();
    path.chop(QStringLiteral(".socket").size());
    return path + QStringLiteral(".lock");
}
