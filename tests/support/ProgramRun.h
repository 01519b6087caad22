#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

// One run of the real program, offscreen, with its data under `dataHome` and its runtime folder
// `runtime` (none: XDG_RUNTIME_DIR unset), its standard output and error collected together.
class ProgramRun {
public:
    ProgramRun(const QString& dataHome, const QString& runtime, const QStringList& args = {},
               const QString& loggingRules = QString());
    ~ProgramRun();

    // The environment the run is started with and the program it starts (the window, unless a
    // test runs another of its programs); change them before start().
    QProcessEnvironment environment;
    QString program;
    void start();

    // Waits at most `waitMs` (a generous while unless given) until the program has written `text`.
    bool said(const char* text, int waitMs = 60000);
    // Waits until the program listens for later starts (its socket is there).
    bool listening();
    // The exit status once the program ended by itself; -1 when it crashed or kept running.
    int ended();
    // Sends the signal and waits for the end: the exit status, -1 when it crashed or kept running.
    int endOn(int signal);

    bool running() const { return m_process.state() == QProcess::Running; }
    void crash(); // SIGKILL: the lock file and the socket stay behind
    std::string output() const { return m_output.toStdString(); }
    QString text() const { return QString::fromUtf8(m_output); }

    // Where the program keeps its socket and lock for the data folder, and the data folder itself.
    QString socketPath() const;
    QString lockPath() const;
    QString dataFolder() const;

private:
    QString m_dataHome;
    QString m_runtime;
    QStringList m_args;
    QProcess m_process;
    QByteArray m_output;
};
