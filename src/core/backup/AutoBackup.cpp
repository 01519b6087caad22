/*
 * Makes a dated copy of the database and keeps the folder of copies within bounds. The public
 * functions take one lock and hand over to the *Locked helpers, which expect it to be held
 * already. A run clears stale partial files, deletes old copies while space is short, writes the
 * new copy and then thins by age. Only copies bearing this computer's name are counted, deleted or
 * thinned. Every deleted copy is listed in `removed`, even when the run then fails. The lock is
 * held for the whole copy, so isDue() waits while one is being written.
 */
#include "AutoBackup.h"

#include "AutoBackupCopies.h"
#include "BackupThinning.h"
#include "DatabaseBackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace AutoBackup {

namespace {

// Two copies at once (the day's and one before a delete) would thin the folder over each other.
std::mutex oneAtATime;

// What a backup killed midway left ("DatabaseBackup" writes under this name first), once nobody
// can still be writing it.
constexpr qint64 partLeftAfterSecs = 3600;

QString megabytes(qint64 bytes) {
    // Rounded up to whole units of 1048576 bytes, so 1 byte shows as 1; a negative size counts as
    // 0.
    return QString::number((std::max<qint64>(bytes, 0) + (1 << 20) - 1) >> 20);
}

Made noRoom(const QString& folder, const QString& detail) {
    Made made;
    made.outcome = Made::Outcome::NoRoom;
    made.message = QStringLiteral("Нет места для автоматической копии в папке %1: %2.")
                       .arg(QDir::toNativeSeparators(folder), detail);
    return made;
}

// The database's size with what its write-ahead log holds, which a copy takes in too.
qint64 databaseBytes(const QString& sourcePath) {
    // A missing file has size 0, so a database without a "-wal" needs no case of its own.
    return QFileInfo(sourcePath).size() + QFileInfo(sourcePath + QStringLiteral("-wal")).size();
}

void removeLeftParts(const QString& folder, const QDateTime& now) {
    const QDir dir(folder);
    // The names begin with a dot, and without the Hidden filter they would not be listed.
    const QFileInfoList parts =
        dir.entryInfoList({QStringLiteral(".pelmora-backup-*.part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& part : parts) {
        if (part.lastModified().secsTo(now) > partLeftAfterSecs)
            QFile::remove(part.absoluteFilePath());
    }
}

// Keeps the newest-first order of AutoBackupCopies::list, which makeLocked relies on to find the
// oldest copy.
QList<AutoBackupCopies::Copy> ownCopies(const QString& folder) {
    QList<AutoBackupCopies::Copy> own;
    for (const AutoBackupCopies::Copy& copy : AutoBackupCopies::list(folder)) {
        if (copy.own)
            own << copy;
    }
    return own;
}

bool dueLocked(const QString& folder, const QDateTime& now) {
    // Names carry local time, so `now` is turned to local time before the days are compared.
    const QDate today = now.toLocalTime().date();
    for (const AutoBackupCopies::Copy& copy : ownCopies(folder)) {
        if (copy.made.date() == today)
            return false;
    }
    return true;
}

// A name no copy has: two copies within a second differ by a second.
QString freePath(const QString& folder, const QDateTime& now) {
    // Names resolve to one second. If the name for 14:07:09 is taken, 14:07:10 is tried, and so
    // on; the copy's stamp may then run slightly ahead of `now`.
    QDateTime moment = now;
    QString path;
    do {
        path = QDir(folder).filePath(AutoBackupCopies::fileName(moment));
        moment = moment.addSecs(1);
    } while (QFileInfo::exists(path));
    return path;
}

Made makeLocked(const QString& sourcePath, const QString& folder, const QDateTime& now,
                const WorkProgress& work, const FreeBytes& freeBytes) {
    Made made;
    if (!QDir().mkpath(folder)) {
        made.message = QStringLiteral("Не удалось создать папку автоматических копий\n%1")
                           .arg(QDir::toNativeSeparators(folder));
        return made;
    }
    removeLeftParts(folder, now);

    // The oldest go first; the newest stays, being the one way back.
    const qint64 needed = databaseBytes(sourcePath) + reserveBytes;
    QList<AutoBackupCopies::Copy> own = ownCopies(folder);
    // A negative answer means the free space is unknown: both checks below are then passed over
    // and the write itself finds out whether the disk is full.
    qint64 free = freeBytes(folder);
    // The list shrinks on each turn even when a file cannot be deleted, so the loop ends, and it
    // stops with one copy left.
    while (free >= 0 && free < needed && own.size() > 1) {
        const AutoBackupCopies::Copy oldest = own.takeLast();
        if (QFile::remove(oldest.path))
            made.removed << oldest.path;
        // Asked again rather than added up, since a failed delete frees nothing and other programs
        // use the disk too.
        free = freeBytes(folder);
    }
    if (free >= 0 && free < needed) {
        // A fresh result replaces `made`, so the copies already deleted are carried over to it.
        Made none = noRoom(
            folder, QStringLiteral("нужно %1 МБ, свободно %2 МБ").arg(megabytes(needed), megabytes(free)));
        none.removed = made.removed;
        return none;
    }

    const BackupResult written = DatabaseBackup::write(sourcePath, freePath(folder, now), work);
    if (!written.ok) {
        // Starts as Failed, the default outcome, which stands when the write was neither cancelled
        // nor short of space.
        Made failed;
        if (written.cancelled)
            failed.outcome = Made::Outcome::Cancelled;
        else if (written.diskFull)
            failed = noRoom(folder, QStringLiteral("диск заполнен"));
        else
            failed.message = written.message;
        failed.removed = made.removed;
        return failed;
    }
    made.outcome = Made::Outcome::Made;
    made.path = written.path;

    // The folder is read again so that the new copy takes part in the thinning.
    QList<BackupThinning::Copy> stamped;
    for (const AutoBackupCopies::Copy& copy : ownCopies(folder))
        stamped << BackupThinning::Copy{copy.path, copy.made};
    for (const QString& file : BackupThinning::toRemove(stamped, now)) {
        if (QFile::remove(file))
            made.removed << file;
    }
    return made;
}

} // namespace

bool isDue(const QString& folder, const QDateTime& now) {
    const std::lock_guard lock(oneAtATime);
    return dueLocked(folder, now);
}

Made make(const QString& sourcePath, const QString& folder, const QDateTime& now, const WorkProgress& work,
          const FreeBytes& freeBytes) {
    const std::lock_guard lock(oneAtATime);
    return makeLocked(sourcePath, folder, now, work, freeBytes);
}

Made makeDaily(const QString& sourcePath, const QString& folder, const QDateTime& now,
               const WorkProgress& work, const FreeBytes& freeBytes) {
    const std::lock_guard lock(oneAtATime);
    // The check and the copy share one lock, so two callers cannot both find the day without a
    // copy. Calling isDue() and make() here instead would lock the same non-recursive mutex twice.
    if (!dueLocked(folder, now)) {
        Made made;
        made.outcome = Made::Outcome::NotDue;
        return made;
    }
    return makeLocked(sourcePath, folder, now, work, freeBytes);
}

} // namespace AutoBackup
