/*
 * Reads the arguments of the backup command and copies the chosen database to the output path
 * through DatabaseBackup::write. Argument mistakes return 2 with the usage before a database is
 * touched. The work after that runs inside CliError::guard, with 0 for a written backup and 1 for
 * one that DatabaseBackup reports as failed.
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

constexpr char backupUsage[] = "usage: pelmora-cli backup [--db PATH] OUT.db\n";

int backupUsageError(const QString& what) {
    EntryTsv::write(stderr, QStringLiteral("pelmora-cli backup: ") + what + u'\n');
    std::fputs(backupUsage, stderr);
    return 2;
}

} // namespace

int runBackupCommand(const QStringList& args) {
    QString source;
    QString output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == u"--db") {
            if (!source.isEmpty())
                return backupUsageError(QStringLiteral("--db given twice"));
            // An empty source stands for the user's own database, so an empty value is refused
            // here instead of silently choosing that one.
            if (i + 1 >= args.size() || args.at(i + 1).isEmpty())
                return backupUsageError(QStringLiteral("--db needs a value"));
            source = args.at(++i);
        } else if (arg.startsWith(QStringLiteral("--"))) {
            return backupUsageError(QStringLiteral("unknown option %1").arg(arg));
        } else if (!output.isEmpty()) {
            return backupUsageError(QStringLiteral("unexpected argument \"%1\"").arg(arg));
        } else {
            output = arg;
        }
    }
    if (output.isEmpty())
        return backupUsageError(QStringLiteral("no output file"));

    return CliError::guard("backup", [&] {
        // A backup of a database that does not exist yet would be one of the shipped database.
        const QString userPath = DatabaseFile().path();
        // Must come before CliDatabase is constructed, because opening the user's database creates
        // the file and the check would then find it.
        if (source.isEmpty() && !QFileInfo(userPath).isFile())
            throw CliError(QStringLiteral("no database yet at %1").arg(QDir::toNativeSeparators(userPath)));
        CliDatabase database(source);
        const BackupResult result = DatabaseBackup::write(database.db(), output);
        EntryTsv::write(result.ok ? stdout : stderr, result.message + u'\n');
        return result.ok ? 0 : 1;
    });
}
