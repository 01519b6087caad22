#pragma once

#include "BackupResult.h"

#include <QDateTime>
#include <QString>

#include <functional>

class DatabaseFile;

// Putting a backup in place of the user's database.
namespace DatabaseRestore {

// "b4-before-restore-" + yyMMdd-HHmmss + ".db": the name the replaced database is kept under.
QString keptFileName(const QDateTime& now);

// Checks the backup (BackupFileCheck), keeps a copy of the current b4.db beside it under a dated
// name, then copies the backup into the open database with SQLite's backup API, in one
// transaction. A file that fails a check changes nothing and the message says why. A current
// file that cannot even be opened is replaced as a file.
BackupResult restore(DatabaseFile& database, const QString& backupPath,
                     const QDateTime& now = QDateTime::currentDateTime(),
                     const std::function<void(int)>& progress = {});

} // namespace DatabaseRestore
