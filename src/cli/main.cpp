// pelmora-cli: the program's arithmetic, workbooks and search from the command line.

#include "CliCommands.h"
#include "EntryTsv.h"
#include "core/app/Diagnostics.h"
#include "core/app/RuntimeFolder.h"
#include "core/store/DamagedValues.h"
#include "core/store/DatabaseFile.h"
#include "ShoppingCommand.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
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
