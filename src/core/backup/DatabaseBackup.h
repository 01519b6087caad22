#pragma once

#include "BackupResult.h"

#include <QDateTime>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <functional>

// A copy of the user's database, made while it is open (by this program or another).
namespace DatabaseBackup {

// "pelmora-backup-" + yyMMdd-HHmmss + ".db".
QString defaultFileName(const QDateTime& now = QDateTime::currentDateTime());
// The user's Documents folder (the home folder where there is none), made when missing.
QString defaultFolder();
// defaultFileName in defaultFolder.
QString defaultPath(const QDateTime& now = QDateTime::currentDateTime());

// Copies `source` into `target` with SQLite's online backup API and checks the copy with
// PRAGMA integrity_check. The copy is made under a temporary name beside the target and
// renamed over it only when checked: a failure leaves no file and keeps an older one as it was.
BackupResult write(SQLite::Database& source, const QString& target,
                   const std::function<void(int)>& progress = {});

} // namespace DatabaseBackup
