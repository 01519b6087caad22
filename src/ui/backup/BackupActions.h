#pragma once

#include <QString>

#include <memory>

class AppSession;
class QWidget;

namespace DatabaseRestore {
class Prepared;
}

// «Резервная копия» and «Восстановить из копии» of the side menu. The files are picked through
// FileChooser; the copying and checking run on a thread of their own behind a progress dialog
// that can cancel them, and the window's connection is only told, on its own thread, once a
// restore is in place. The results are told in message bars.
namespace BackupActions {

// Asks where to write (by default "pelmora-backup-" + stamp + ".db" in Documents), writes and
// checks the copy, and says where it went.
void backupDatabase(QWidget* context, AppSession& session);

// Asks for a backup, checks it and takes its rows into a new database, asks for confirmation,
// keeps the current database under a dated name, puts the new one in place and reloads every
// tab. A file that fails a check is refused before the question and changes nothing.
void restoreDatabase(QWidget* context, AppSession& session);

// The confirmed step of restoreDatabase: the prepared database put in place, and every tab told.
void restoreConfirmed(QWidget* context, AppSession& session,
                      std::shared_ptr<DatabaseRestore::Prepared> prepared);

} // namespace BackupActions
