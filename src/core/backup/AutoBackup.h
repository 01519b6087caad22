#pragma once

#include "DiskSpace.h"
#include "WorkProgress.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The automatic copies: the checked backup of DatabaseBackup written into their folder under a
// dated name (AutoBackupCopies), then the folder thinned by age (BackupThinning). A copy never
// fills the disk: it is made only when the disk keeps reserveBytes free after it, and this
// computer's oldest copies go first to make room (the newest stays). Runs on any thread, through
// a connection of its own; copies of one program are made one at a time.
namespace AutoBackup {

inline constexpr qint64 reserveBytes = qint64(64) << 20;

// The bytes free on the disk of a folder; -1 when unknown. The disk's own unless a test says.
using FreeBytes = std::function<qint64(const QString& folder)>;

struct Made {
    enum class Outcome {
        Made,      // the copy is in the folder
        NotDue,    // the day has its copy already
        NoRoom,    // not made: the disk has no room for it
        Failed,    // not made, for the reason in `message`
        Cancelled, // stopped when asked: nothing left behind
    };
    Outcome outcome = Outcome::Failed;
    QString path;        // the copy written
    QString message;     // why it was not made, for the user
    QStringList removed; // older copies removed to make room or by the thinning
};

// Whether `folder` lacks a copy of this computer made on the calendar day of `now`.
bool isDue(const QString& folder, const QDateTime& now);

// A copy of the database at `sourcePath` made at `now` into `folder` (made when missing).
Made make(const QString& sourcePath, const QString& folder, const QDateTime& now,
          const WorkProgress& work = {}, const FreeBytes& freeBytes = &DiskSpace::freeBytes);
// The same when the day has no copy yet; NotDue otherwise.
Made makeDaily(const QString& sourcePath, const QString& folder, const QDateTime& now,
               const WorkProgress& work = {}, const FreeBytes& freeBytes = &DiskSpace::freeBytes);

} // namespace AutoBackup
