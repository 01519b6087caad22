/*
 * Runs the command-line program as a child process, waits for it to end and hands back its exit
 * code with both output streams, or the default result with status -1 when it does not start or
 * finish in time.
 */
#include "CliRunner.h"

#include <QProcess>
#include <QProcessEnvironment>

CliResult runCli(const QStringList& args, const QByteArray& input, const QString& dataHome) {
    QProcess process;
    if (!dataHome.isEmpty()) {
        // Starts from the system environment because setProcessEnvironment replaces the child's
        // whole environment rather than adding to it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(PELMORA_CLI), args);
    if (!process.waitForStarted(10000))
        return {};
    process.write(input);
    // Gives the child its end of input; one that reads to the end would otherwise wait until the
    // time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}
