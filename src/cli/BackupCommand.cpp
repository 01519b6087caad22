/*
 * Makes a backup of one database and prints the result message. Arguments are checked first,
 * outside the guard, so a bad one prints the usage and gives status 2. The work then runs inside
 * CliError::guard, where a thrown CliError becomes one line and status 1. An empty source stands
 * for the user's own database from start to end.
 */
#include "BackupCommand.h"

#include "CliDatabase.h"
#include "CliError.h"
#include "EntryTsv.h"
#include "core/backup/DatabaseBackup.h"
#include "core/store/DatabaseFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

int backupUsageError(const QString& what) {
    return CliError::refuse("backup", what);
}

} // namespace

int runBackupCommand(const QStringList& args) {
    QString source;
    QString output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == u"--db") {
            if (!source.isEmpty())
                return backupUsageError(QStringLiteral("--db указан дважды"));
            // An empty value is refused too: an empty source would later open the user's own
            // database instead of the one named.
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return backupUsageError(QStringLiteral("после --db нужно значение"));
            source = args.at(++i);
        } else if (arg.startsWith(QStringLiteral("--"))) {
            // Anything starting with "--" lands here, so an output file cannot have such a name.
            return backupUsageError(QStringLiteral("неизвестный параметр %1").arg(arg));
        } else if (!output.isEmpty()) {
            return backupUsageError(QStringLiteral("лишний аргумент «%1»").arg(arg));
        } else {
            output = arg;
        }
    }
    if (output.isEmpty())
        return backupUsageError(QStringLiteral("не указан файл копии"));

    return CliError::guard("backup", [&] {
        // A backup of a database that does not exist yet would be one of the shipped database.
        const QString userPath = DatabaseFile().path();
        if (source.isEmpty() && !QFileInfo(userPath).isFile())
            throw CliError(QStringLiteral("базы данных ещё нет: %1").arg(QDir::toNativeSeparators(userPath)));
        CliDatabase database(source);
        const BackupResult result = DatabaseBackup::write(database.db(), output);
        if (!result.ok)
            throw CliError(result.message);
        EntryTsv::write(stdout, result.message + u'\n');
        return 0;
    });
}
