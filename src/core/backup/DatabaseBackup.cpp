/*
 * Writes a checked backup of an open database and proposes a name and folder for it. The pages go
 * into a temporary file in the target's folder, which is closed after its integrity check and then
 * renamed to the final name. Until that rename an older backup under the name stays untouched, and
 * an early return lets the temporary file delete itself.
 */
#include "DatabaseBackup.h"

#include "DiskSpace.h"
#include "PageCopy.h"
#include "core/app/DayArithmetic.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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

BackupResult write(SQLite::Database& source, const QString& target,
                   const std::function<void(int)>& progress) {
    const QString path = QFileInfo(target).absoluteFilePath();
    const QString sourcePath = QString::fromUtf8(sqlite3_db_filename(source.getHandle(), "main"));
    if (sameFile(path, sourcePath))
        return failed(path, QStringLiteral("Это файл самой базы данных: выберите другое имя."));
    if (QFileInfo(path).isDir())
        return failed(path, QStringLiteral("Это папка, а не файл."));
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(path, QStringLiteral("Не удалось создать папку."));

    // The same folder means the same file system, which the rename needs. Opening creates the file
    // and fixes its unique name; it is then closed so that SQLite can open it by path.
    QTemporaryFile partial(QDir(folder).filePath(QStringLiteral(".pelmora-backup-XXXXXX.part")));
    if (!partial.open())
        return failed(path, partial.errorString());
    const QString partialPath = partial.fileName();
    partial.close();
    try {
        {
            // The inner block closes the statement and the copy before the file is renamed.
            SQLite::Database copy(partialPath.toStdString(), SQLite::OPEN_READWRITE);
            PageCopy::copy(source, copy, progress);
            SQLite::Statement check(copy, "PRAGMA integrity_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok")
                return failed(path, QStringLiteral("Копия не прошла проверку целостности."));
        }
        // Replaces an existing file of that name.
        std::filesystem::rename(std::filesystem::path(partialPath.toStdString()),
                                std::filesystem::path(path.toStdString()));
    } catch (const std::exception& error) {
        if (DiskSpace::isFull(error))
            return failed(path, QStringLiteral("На диске не хватает места: копия не сохранена, "
                                               "база данных программы не изменена."));
        return failed(path, QString::fromUtf8(error.what()));
    }
    partial.setAutoRemove(false); // renamed into place
    return {true, QStringLiteral("Резервная копия сохранена:\n%1").arg(QDir::toNativeSeparators(path)), path};
}

} // namespace DatabaseBackup
