#pragma once

#include "BackupResult.h"
#include "PageCopy.h"

#include <QDateTime>
#include <QString>

#include <functional>

class DatabaseFile;

// Putting a backup in place of the user's database.
namespace DatabaseRestore {

// "b4-before-restore-" + yyMMdd-HHmmss + ".db": the name the replaced database is kept under.
QString keptFileName(const QDateTime& now);
// A free path in `folder` for a kept copy named `name`: the name, or with "-2", "-3" ... added.
QString keptPath(const QString& folder, const QString& name);

// Rows copied so far and in all.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Takes the rows of the nine tables of the chosen file (alone: a "-wal" beside it is not read)
// into a new database made from the program's own schema: nothing else of the file comes in (its
// triggers, views, indexes, other tables), and nothing of it runs. Checks the file and the rows'
// values, keeps a copy of the current b4.db (SQLite's backup API, so that what the write-ahead
// log holds is in it), then puts the new database in place of the open one in one transaction
// and the kept copy beside it under a dated name. Anything that fails changes nothing, leaves no
// kept copy, and the message says why. A current file that cannot even be opened is replaced as
// a file. The work is done in a folder beside the database (see RestoreLeftovers), which a kill
// midway leaves for the next start to clean. A lock another program holds on the current file is
// waited for lockWaitMs (after the connection's own busy timeout) before the restore gives up.
BackupResult restore(DatabaseFile& database, const QString& backupPath,
                     const QDateTime& now = QDateTime::currentDateTime(), const Progress& progress = {},
                     int lockWaitMs = PageCopy::lockWaitMs);

} // namespace DatabaseRestore
