#include "ProgramRun.h"

#include <QDeadlineTimer>
#include <QProcessEnvironment>

ProgramRun::ProgramRun(const QString& program, const QStringList& arguments,
                       const QMap<QString, QString>& environment) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto it = environment.begin(); it != environment.end(); ++it)
        variables.insert(it.key(), it.value());
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    m_process.waitForStarted(10000);
}

ProgramRun::~ProgramRun() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool ProgramRun::said(const char* text, int waitMs) {
    const QDeadlineTimer deadline(waitMs);
    while (!m_output.contains(text) && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(qMin<qint64>(500, qMax<qint64>(1, deadline.remainingTime()))) &&
            m_process.state() == QProcess::NotRunning)
            break;
        m_output += m_process.readAll();
    }
    m_output += m_process.readAll();
    return m_output.contains(text);
}

int ProgramRun::ended() {
    if (!m_process.waitForFinished(60000) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

void ProgramRun::crash() {
    m_process.kill();
    m_process.waitForFinished(10000);
    m_output += m_process.readAll();
}
