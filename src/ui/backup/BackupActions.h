#pragma once

#include <QString>

#include <functional>
#include <memory>

class AppSession;
class QWidget;

namespace DatabaseRestore {
class Prepared;
}

// «Резервная копия» and «Восстановить из копии» of the side menu, and the automatic copy an action
// that changes much makes first. The files are picked through FileChooser; the copying and
// checking run on a thread of their own behind a progress dialog that can cancel them, and the
// window's connection is only told, on its own thread, once a restore is in place. The results are
// told in message bars.
namespace BackupActions {

// Asks where to write (by default "pelmora-backup-" + stamp + ".db" in Documents), writes and
// checks the copy, and says where it went.
void backupDatabase(QWidget* context, AppSession& session);

// Lists the automatic copies, newest first with what each holds, to restore one of them with a tap;
// «Другой файл…», or no copies at all, asks for a file instead. Then restoreFrom().
void restoreDatabase(QWidget* context, AppSession& session);

// Checks the backup at `path` and takes its rows into a new database, asks for confirmation, makes
// an automatic copy, keeps the current database under a dated name, puts the new one in place and
// reloads every tab. A file that fails a check is refused before the question and changes nothing.
void restoreFrom(QWidget* context, AppSession& session, const QString& path);

// The confirmed step of restoreFrom: the automatic copy of the current data (unless `copyFirst` is
// false, or copies are off), then the prepared database put in place, and every tab told. A copy
// that cannot be made (a full disk) stops the restore and asks «Продолжить без копии?».
void restoreConfirmed(QWidget* context, AppSession& session,
                      std::shared_ptr<DatabaseRestore::Prepared> prepared, bool copyFirst = true);

// For an action that changes many rows at once (deletes of all products, of the rations or
// recipes chosen): an automatic copy first, behind a progress dialog, then `then`, here. Copies
// off: `then` at once. A copy that cannot be made asks «Продолжить без копии?»; one cancelled
// does nothing. `then` is never called once `context` is gone.
void copyFirst(QWidget* context, AppSession& session, std::function<void()> then);

} // namespace BackupActions
