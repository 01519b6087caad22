// pelmora-cli: the program's arithmetic, workbooks and search from the command line.

#include "CliCommands.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "ShoppingCommand.h"
#include "core/app/Diagnostics.h"
#include "core/app/RuntimeFolder.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"

#include <QGuiApplication>
#include <QStringList>

#include <memory>

int main(int argc, char** argv) {
    // A printed page needs Qt's fonts, which come with a GUI application; a command line one
    // never shows a window, so it needs no display either.
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QCoreApplication> app;
    if (given.size() > 1 && shoppingWritesPdf(given.first(), given.mid(1))) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        RuntimeFolder::provide();
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Pelmora"));
    // Standard error carries the commands' own messages only.
    Diagnostics::keepQuiet();
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli: не указана команда\n\n") + CliCommands::usage());
        return 2;
    }
    if (args.first() == u"--help" || args.first() == u"-h") {
        EntryTsv::write(stdout, CliCommands::usage());
        return 0;
    }
    if (args.first() == u"--version" || args.first() == u"-v") {
        EntryTsv::write(stdout, CliCommands::version());
        return 0;
    }
    const QString command = args.takeFirst();
    const int status = CliCommands::run(command, args);
    // Rows read with a damaged value: one line for all of them, whatever the command printed.
    const QStringList damaged = DamagedValues::takeNew();
    if (!damaged.isEmpty())
        CliError::tell(command.toLatin1().constData(),
                       DamagedValues::message(damaged, QString::fromLatin1(DatabaseFile::fileName)));
    return status;
}
