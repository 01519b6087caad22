#include "DatabaseBackup.h"

#include "DatabaseLock.h"
#include "DiskSpace.h"
#include "PageCopy.h"
#include "WorkWatch.h"
#include "core/app/DayArithmetic.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <filesystem>
#include <sqlite3.h>

namespace DatabaseBackup {

namespace {

// Both texts go into one arg call, so a "%2" inside the path is not taken for a placeholder.
BackupResult failed(const QString& target, const QString& reason) {
    return {false,
            QStringLiteral("Не удалось сохранить резервную копию\n%1\n%2")
                .arg(QDir::toNativeSeparators(target), reason),
            target};
}

// Another program's lock is the cause, and what to do about it is the user's.
QString lockHeld(const QString& sourcePath) {
    return QStringLiteral("Файл %1 занят другой программой: она держит его заблокированным, и его не "
                          "прочитать. Закройте её или дождитесь, пока она закончит, и повторите.")
        .arg(QFileInfo(sourcePath).fileName());
}

// The pages pass through once, in order: half a megabyte of cache copies as fast as SQLite's 2 MB,
// and a copy made beside the window (the day's, at its start) adds that much less to its memory.
// The pragma reads the schema: on a source another program holds locked it is left out, and the
// copy waits for the lock as it does.
void passPagesThrough(SQLite::Database& db) {
    try {
        db.exec("PRAGMA cache_size = -512");
    } catch (const SQLite::Exception&) {
    }
}

// A missing file has an empty canonical path and so matches nothing; a new target passes, as does
// a source with no file.
bool sameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString defaultFileName(const QDateTime& now) {
    return QStringLiteral("pelmora-backup-") + DayArithmetic::fileStamp(DayArithmetic::dayNumber(now), now) +
           QStringLiteral(".db");
}

QString defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // A file dialog offered a folder that does not exist opens the working directory instead.
    QDir().mkpath(folder);
    return folder;
}

// Creates the folder as a side effect, through defaultFolder.
QString defaultPath(const QDateTime& now) {
    return QDir(defaultFolder()).filePath(defaultFileName(now));
}

BackupResult write(SQLite::Database& source, const QString& target, const WorkProgress& work,
                   int lockWaitMs) {
    const QString path = QFileInfo(target).absoluteFilePath();
    const QString sourcePath = QString::fromUtf8(sqlite3_db_filename(source.getHandle(), "main"));
    if (sameFile(path, sourcePath))
        return failed(path, QStringLiteral("Это файл самой базы данных: выберите другое имя."));
    if (QFileInfo(path).isDir())
        return failed(path, QStringLiteral("Это папка, а не файл."));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(path, QStringLiteral("Не удалось создать папку."));

    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".pelmora-backup-XXXXXX.part")));
    if (!partial.open())
        return failed(path, partial.errorString());
    const QString partialPath = partial.fileName();
    partial.close();
    try {
        {
            SQLite::Database copy(partialPath.toStdString(), SQLite::OPEN_READWRITE);
            passPagesThrough(copy);
            work.tell(WorkProgress::Stage::CopyingPages, 0, 1);
            PageCopy::copy(source, copy, work, WorkProgress::Stage::CopyingPages, lockWaitMs);
            // The copy's own pages are what a backup can get wrong (a short or torn write):
            // SQLite's quick check walks every b-tree of it. Comparing each index with its
            // table as well, as integrity_check does, took three times the copy itself.
            work.tell(WorkProgress::Stage::CheckingCopy, 0, 1);
            const WorkWatch watch(copy, work);
            SQLite::Statement check(copy, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok")
                return failed(path, QStringLiteral("Копия не прошла проверку целостности."));
            work.tell(WorkProgress::Stage::CheckingCopy, 1, 1);
        }
        std::filesystem::rename(std::filesystem::path(partialPath.toStdString()),
                                std::filesystem::path(path.toStdString()));
    } catch (const std::exception& error) {
        if (work.stopAsked() || dynamic_cast<const WorkCancelled*>(&error))
            return {false, QStringLiteral("Резервная копия не сохранена: отменено."), path, true};
        if (DatabaseLock::isHeld(error))
            return failed(path, lockHeld(sourcePath));
        if (DiskSpace::isFull(error)) {
            BackupResult full = failed(path, QStringLiteral("На диске не хватает места: копия не сохранена, "
                                                            "база данных программы не изменена."));
            full.diskFull = true;
            return full;
        }
        return failed(path, QString::fromUtf8(error.what()));
    }
    partial.setAutoRemove(false); // renamed into place
    return {true, QStringLiteral("Резервная копия сохранена:\n%1").arg(QDir::toNativeSeparators(path)), path};
}

BackupResult write(const QString& sourcePath, const QString& target, const WorkProgress& work,
                   int lockWaitMs) {
    try {
        SQLite::Database source(sourcePath.toStdString(), SQLite::OPEN_READONLY);
        passPagesThrough(source);
        return write(source, target, work, lockWaitMs);
    } catch (const std::exception& error) {
        return failed(QFileInfo(target).absoluteFilePath(), QString::fromUtf8(error.what()));
    }
}

} // namespace DatabaseBackup
