#pragma once

#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

// One run of a program the tests start as a user would, its output (standard output and error
// together) collected. A run still going when the object goes is killed.
class ProgramRun {
public:
    // `environment`: variables set for the run beside the test's own.
    ProgramRun(const QString& program, const QStringList& arguments,
               const QMap<QString, QString>& environment);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits at most `waitMs` until the program has written `text`; false when it did not (it ended
    // or took longer).
    bool said(const char* text, int waitMs = 60000);

    // The exit status once the program ended by itself; -1 when it crashed or kept running.
    int ended();

    bool running() const { return m_process.state() == QProcess::Running; }
    // SIGKILL: the program ends where it is, leaving whatever it had begun.
    void crash();
    std::string output() const { return m_output.toStdString(); }

private:
    QProcess m_process;
    QByteArray m_output;
};
