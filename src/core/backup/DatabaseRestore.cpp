#include "DatabaseRestore.h"

#include "BackupFileCheck.h"
#include "PageCopy.h"
#include "core/app/DayArithmetic.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcRestore, "pelmora.restore")

namespace DatabaseRestore {

namespace {

BackupResult failed(const QString& backupPath, const QString& reason) {
    return {false,
            QStringLiteral("Не удалось восстановить из копии\n%1\n%2")
                .arg(QDir::toNativeSeparators(backupPath), reason),
            backupPath};
}

// A free name beside the database: the dated one, or with "-2", "-3" ... added.
QString keptPath(const DatabaseFile& database, const QDateTime& now) {
    const QDir folder(database.folder());
    const QString name = keptFileName(now);
    QString path = folder.filePath(name);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(name.chopped(3) + u'-' + QString::number(n) + QStringLiteral(".db"));
    return path;
}

// When the current file cannot be opened there is no connection to copy into: the file itself
// is replaced, through a temporary file so that a failure leaves it as it was.
void replaceFile(const QString& backupPath, const QString& target) {
    QFile in(backupPath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    QSaveFile out(target);
    const QByteArray bytes = in.readAll();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(out.errorString().toStdString());
}

} // namespace

QString keptFileName(const QDateTime& now) {
    return QStringLiteral("b4-before-restore-") +
           DayArithmetic::fileStamp(DayArithmetic::dayNumber(now), now) + QStringLiteral(".db");
}

BackupResult restore(DatabaseFile& database, const QString& backupPath, const QDateTime& now,
                     const std::function<void(int)>& progress) {
    const QString livePath = database.path();
    const QString canonicalBackup = QFileInfo(backupPath).canonicalFilePath();
    if (!canonicalBackup.isEmpty() && canonicalBackup == QFileInfo(livePath).canonicalFilePath())
        return failed(backupPath, QStringLiteral("Это и есть текущая база данных программы."));
    if (const QString problem = BackupFileCheck::problem(backupPath); !problem.isEmpty())
        return failed(backupPath, problem.left(1).toUpper() + problem.mid(1) + u'.');

    // Opened before anything changes, so that an unreadable current file takes the other road.
    SQLite::Database* live = nullptr;
    try {
        live = &database.connection();
    } catch (const DatabaseError& error) {
        qCDebug(lcRestore).noquote() << "current database cannot be opened:" << error.message();
    }

    const QString kept = keptPath(database, now);
    if (QFileInfo::exists(livePath) && !QFile::copy(livePath, kept))
        return failed(backupPath, QStringLiteral("Не удалось сохранить текущую базу данных как\n%1")
                                      .arg(QDir::toNativeSeparators(kept)));
    try {
        if (live) {
            SQLite::Database backup(backupPath.toStdString(), SQLite::OPEN_READONLY);
            PageCopy::copy(backup, *live, progress);
            // A backup of an older version comes without the search index.
            DatabaseFile::openSearchIndex(*live);
        } else {
            replaceFile(backupPath, livePath);
        }
    } catch (const std::exception& error) {
        QFile::remove(kept); // the current database is unchanged: the kept copy is not needed
        return failed(backupPath, QString::fromUtf8(error.what()));
    }
    qCDebug(lcRestore) << "restored" << backupPath << "kept" << kept;
    return {true,
            QStringLiteral("База данных восстановлена из копии.\nПрежняя сохранена как %1")
                .arg(QFileInfo(kept).fileName()),
            backupPath};
}

} // namespace DatabaseRestore
