// pelmora-cli: the program's arithmetic, workbooks and search from the command line.

#include "CliCommands.h"
#include "EntryTsv.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"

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
    const int status = CliCommands::run(command, args);
    // Rows read with a damaged value: one line for all of them, whatever the command printed.
    const QStringList damaged = DamagedValues::takeNew();
    if (!damaged.isEmpty())
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                    .arg(command, DamagedValues::message(
                                                      damaged, QString::fromLatin1(DatabaseFile::fileName))));
    return status;
}
