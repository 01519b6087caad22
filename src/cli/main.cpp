// pelmora-cli: the program's arithmetic, workbooks and search from the command line.

#include "CliCommands.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelmora"));
    // Standard error carries the commands' own messages only (QT_LOGGING_RULES still wins).
    QLoggingCategory::setFilterRules(QStringLiteral("pelmora.*.debug=false"));
    QStringList args = app.arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h") {
        std::fputs(CliCommands::usage().toUtf8().constData(), args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    return CliCommands::run(command, args);
}
