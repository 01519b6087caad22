#pragma once

#include "BackupResult.h"
#include "PageCopy.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QString>

#include <SQLiteCpp/Database.h>

// A copy of the user's database, made while it is open (by this program or another).
namespace DatabaseBackup {

// "pelmora-backup-" + yyMMdd-HHmmss + ".db".
QString defaultFileName(const QDateTime& now = QDateTime::currentDateTime());
// The user's Documents folder (the home folder where there is none), made when missing.
QString defaultFolder();
// defaultFileName in defaultFolder.
QString defaultPath(const QDateTime& now = QDateTime::currentDateTime());

// Copies `source` into `target` with SQLite's online backup API and checks the copy with
// PRAGMA quick_check. The copy is made under a temporary name beside the target and renamed over
// it only when checked: a failure, or a stop asked through `work`, leaves no file and keeps an
// older one as it was. Another program's lock is waited for up to lockWaitMs, then told.
BackupResult write(SQLite::Database& source, const QString& target, const WorkProgress& work = {},
                   int lockWaitMs = PageCopy::lockWaitMs);
// The same from the database file at `sourcePath`, through a connection of its own: for a
// thread other than the one whose connection has the file open.
BackupResult write(const QString& sourcePath, const QString& target, const WorkProgress& work = {},
                   int lockWaitMs = PageCopy::lockWaitMs);

} // namespace DatabaseBackup
