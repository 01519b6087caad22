#pragma once

#include <QString>

class AppSession;
class QWidget;

// «Резервная копия» and «Восстановить из копии» of the side menu. The files are picked through
// FileChooser; the results are told in message bars.
namespace BackupActions {

// Asks where to write (by default "pelmora-backup-" + stamp + ".db" in Documents), writes and
// checks the copy, and says where it went.
void backupDatabase(QWidget* context, AppSession& session);

// Asks for a backup, checks it, asks for confirmation, keeps the current database under a dated
// name, puts the backup in place and reloads every tab. A file that fails a check changes nothing.
void restoreDatabase(QWidget* context, AppSession& session);

// The confirmed step of restoreDatabase: restore and reload.
void restoreConfirmed(QWidget* context, AppSession& session, const QString& backupPath);

} // namespace BackupActions
