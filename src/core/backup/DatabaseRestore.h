#pragma once

#include "BackupResult.h"
#include "PageCopy.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QString>

#include <memory>

class DatabaseFile;
class QTemporaryDir;

// Putting a backup in place of the user's database, in two steps that may run on a thread of
// their own: prepare() before the user is asked, apply() after. Neither touches the window's
// connection: they work on the files through connections of their own, and whoever holds the
// window's connection tells it afterwards (Connection::contentReplaced), on its own thread.
namespace DatabaseRestore {

// What a restore stopped when asked says, before or while it runs.
BackupResult cancelled(const QString& backupPath);

// "b4-before-restore-" + yyMMdd-HHmmss + ".db": the name the replaced database is kept under.
QString keptFileName(const QDateTime& now);
// A free path in `folder` for a kept copy named `name`: the name, or with "-2", "-3" ... added.
QString keptPath(const QString& folder, const QString& name);

// The user's database a restore replaces, by its files alone.
struct Target {
    QString databasePath; // b4.db
    QString folder;       // where it lies, and the work folder beside it
    QString shippedPath;  // the program's own schema
    static Target of(const DatabaseFile& database);
};

// A chosen file checked and taken into a new database in the work folder beside the database,
// waiting for apply(). Dropping it removes the work folder: nothing was changed.
class Prepared {
public:
    Prepared(const Target& target, const QString& backupPath, std::unique_ptr<QTemporaryDir> work);
    ~Prepared();
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;

    const Target& target() const { return m_target; }
    QString backupPath() const { return m_backupPath; }
    QString freshPath() const;
    QTemporaryDir& work() { return *m_work; }

private:
    Target m_target;
    QString m_backupPath;
    std::unique_ptr<QTemporaryDir> m_work;
};

struct Checked {
    BackupResult result; // ok, or why the file is refused (or that the check was cancelled)
    std::unique_ptr<Prepared> prepared;
};

// Takes the rows of the nine tables of the chosen file (alone: a "-wal" beside it is not read)
// into a new database made from the program's own schema: nothing else of the file comes in (its
// triggers, views, indexes, other tables), and nothing of it runs. Checks the file's tables and
// the rows' values on the way. Nothing of the user's changes.
Checked prepare(const Target& target, const QString& backupPath, const WorkProgress& work = {});

// Keeps a copy of the current b4.db (SQLite's backup API, so that what the write-ahead log holds
// is in it), then puts the prepared database in place of the current one in one transaction and
// the kept copy beside it under a dated name. Anything that fails, or a stop asked, changes
// nothing, leaves no kept copy, and the message says why. A current file that cannot even be
// opened is replaced as a file. The work is done in a folder beside the database (see
// RestoreLeftovers), which a kill midway leaves for the next start to clean. A lock another
// program holds on the current file is waited for up to lockWaitMs before the restore gives up
// and says so.
BackupResult apply(Prepared& prepared, const QDateTime& now = QDateTime::currentDateTime(),
                   const WorkProgress& work = {}, int lockWaitMs = PageCopy::lockWaitMs);

// Both steps at once on this thread, then `database`'s open connection is told: for the tests
// and whatever has no question to ask between them.
BackupResult restore(DatabaseFile& database, const QString& backupPath,
                     const QDateTime& now = QDateTime::currentDateTime(), const WorkProgress& work = {},
                     int lockWaitMs = PageCopy::lockWaitMs);

} // namespace DatabaseRestore
