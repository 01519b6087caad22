#include "DatabaseRestore.h"

#include "BackupFileCheck.h"
#include "DiskSpace.h"
#include "PageCopy.h"
#include "RestoreLeftovers.h"
#include "core/app/DayArithmetic.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcRestore, "pelmora.restore")

namespace DatabaseRestore {

namespace {

// Rows of one insert while the new database is filled: the progress moves between them.
constexpr int rowsPerStep = 20000;

// A reason to refuse the file, told to the user as it is.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& why) : std::runtime_error(why.toStdString()) {}
};

BackupResult failed(const QString& backupPath, const QString& reason) {
    const QString sentence = reason.left(1).toUpper() + reason.mid(1);
    return {
        false,
        QStringLiteral("Не удалось восстановить из копии\n%1\n%2")
            .arg(QDir::toNativeSeparators(backupPath), sentence.endsWith(u'.') ? sentence : sentence + u'.'),
        backupPath};
}

const QString diskFull =
    QStringLiteral("на диске не хватает места: база данных осталась как была, ничего не изменено");

QString columnList(const QStringList& columns) {
    QStringList quoted;
    for (const QString& column : columns)
        quoted << u'"' + column + u'"';
    return quoted.join(u',');
}

qint64 count(SQLite::Database& db, const QString& table) {
    SQLite::Statement query(db, QStringLiteral("SELECT count(*) FROM %1").arg(table).toStdString());
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Fills `fresh` (the program's empty tables) with the rows of the tables of the same names in the
// attached "backup", a step of rows at a time, in the order of their keys.
void copyRows(SQLite::Database& fresh, const Progress& progress) {
    qint64 total = 0;
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables())
        total += count(fresh, QStringLiteral("backup.") + QLatin1String(table.table));
    qint64 done = 0;
    if (progress)
        progress(done, total);
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables()) {
        const QString name = QString::fromLatin1(table.table);
        const QString columns = columnList(table.columns);
        const QString key = u'"' + table.columns.first() + u'"';
        const QString insert =
            QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM backup.%1 ").arg(name, columns);
        SQLite::Statement first(
            fresh, (insert + QStringLiteral("ORDER BY %1 LIMIT %2").arg(key).arg(rowsPerStep)).toStdString());
        SQLite::Statement next(
            fresh, (insert + QStringLiteral("WHERE %1 > ? ORDER BY %1 LIMIT %2").arg(key).arg(rowsPerStep))
                       .toStdString());
        SQLite::Statement last(fresh,
                               QStringLiteral("SELECT max(%1) FROM main.%2").arg(key, name).toStdString());
        try {
            int added = first.exec();
            while (added > 0) {
                done += added;
                if (progress)
                    progress(done, total);
                last.executeStep();
                next.bind(1, last.getColumn(0).getInt64());
                last.reset();
                added = next.exec();
                next.reset();
            }
        } catch (const SQLite::Exception& error) {
            if (DiskSpace::isFull(error))
                throw;
            // Keys that are not whole numbers, or twice the same.
            throw Refusal(QStringLiteral("в таблице %1 строки с неверными номерами (%2)")
                              .arg(name, QString::fromUtf8(error.what())));
        }
        if (count(fresh, name) != count(fresh, QStringLiteral("backup.") + name))
            throw Refusal(QStringLiteral("в таблице %1 есть строки без номера").arg(name));
    }
}

// The chosen file's rows in a new database at `freshPath`, made from the shipped database's
// schema. Throws Refusal when the file is no fit backup.
void makeFreshDatabase(const DatabaseFile& database, const QString& backupCopy, const QString& freshPath,
                       const Progress& progress) {
    QString why;
    if (!BackupFileCheck::copyAlone(database.shippedPath(), freshPath, &why))
        throw std::runtime_error(why.toStdString());
    SQLite::Database fresh(freshPath.toStdString(), SQLite::OPEN_READWRITE);
    // A file of its own until it is checked: nothing to keep safe from a crash.
    fresh.exec("PRAGMA journal_mode = OFF");
    fresh.exec("PRAGMA synchronous = OFF");
    {
        SQLite::Statement attach(fresh, "ATTACH DATABASE ? AS backup");
        attach.bind(1, backupCopy.toStdString());
        attach.exec();
    }
    if (const QString problem = BackupFileCheck::databaseProblem(fresh, "backup"); !problem.isEmpty())
        throw Refusal(problem);
    SQLite::Transaction transaction(fresh);
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables())
        fresh.exec(std::string("DELETE FROM main.") + table.table);
    copyRows(fresh, progress);
    transaction.commit();
    fresh.exec("DETACH DATABASE backup");
    if (const QString problem = BackupFileCheck::valueProblem(fresh); !problem.isEmpty())
        throw Refusal(problem);
    if (const QString problem = BackupFileCheck::databaseProblem(fresh); !problem.isEmpty())
        throw std::runtime_error(problem.toStdString());
}

// When the current file cannot be opened there is no connection to copy into: the file itself
// is replaced, through a temporary file so that a failure leaves it as it was.
void replaceFile(const QString& freshPath, const QString& target) {
    QFile in(freshPath);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    QSaveFile out(target);
    const QByteArray bytes = in.readAll();
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(out.errorString().toStdString());
}

// The current database as it is now, the write-ahead log's pages included.
void keepCurrent(SQLite::Database* live, const QString& livePath, const QString& kept) {
    if (!live) {
        if (QFileInfo::exists(livePath) && !QFile::copy(livePath, kept))
            throw std::runtime_error("copy failed");
        return;
    }
    SQLite::Database copy(kept.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    PageCopy::copy(*live, copy);
}

} // namespace

QString keptFileName(const QDateTime& now) {
    return QStringLiteral("b4-before-restore-") +
           DayArithmetic::fileStamp(DayArithmetic::dayNumber(now), now) + QStringLiteral(".db");
}

QString keptPath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    QString path = dir.filePath(name);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(name.chopped(3) + u'-' + QString::number(n) + QStringLiteral(".db"));
    return path;
}

BackupResult restore(DatabaseFile& database, const QString& backupPath, const QDateTime& now,
                     const Progress& progress, int lockWaitMs) {
    const QString livePath = database.path();
    if (const QString problem = BackupFileCheck::fileProblem(backupPath, livePath); !problem.isEmpty())
        return failed(backupPath, problem);

    // Opened before anything changes, so that an unreadable current file takes the other road.
    Connection* live = nullptr;
    try {
        live = &database.connection();
    } catch (const DatabaseError& error) {
        qCDebug(lcRestore).noquote() << "current database cannot be opened:" << error.message();
    }

    // The work files lie beside the database: the same disk takes the result.
    QTemporaryDir work(QDir(database.folder()).filePath(RestoreLeftovers::workFolderTemplate()));
    if (!work.isValid())
        return failed(backupPath, QStringLiteral("не удалось создать рабочую папку рядом с базой данных"));
    const QString backupCopy = work.filePath(QString::fromLatin1(RestoreLeftovers::backupCopyName));
    const QString freshPath = work.filePath(QString::fromLatin1(RestoreLeftovers::freshName));
    QString why;
    if (!BackupFileCheck::copyAlone(backupPath, backupCopy, &why)) {
        if (DiskSpace::lacks(database.folder(), QFileInfo(backupPath).size()))
            return failed(backupPath, diskFull);
        return failed(backupPath, QStringLiteral("файл не читается (%1)").arg(why));
    }
    try {
        makeFreshDatabase(database, backupCopy, freshPath, progress);
    } catch (const Refusal& refusal) {
        return failed(backupPath, QString::fromUtf8(refusal.what()));
    } catch (const std::exception& error) {
        if (DiskSpace::isFull(error) || DiskSpace::lacks(database.folder(), 2 * QFileInfo(backupPath).size()))
            return failed(backupPath, diskFull);
        return failed(backupPath, QStringLiteral("база данных в файле повреждена или не читается (%1)")
                                      .arg(QString::fromUtf8(error.what())));
    }
    QFile::remove(backupCopy);

    // The kept copy is written in the work folder and named when whole: a kill midway leaves no
    // copy that looks whole, and none beside the database until the new one is in place.
    const QString keptName = keptFileName(now);
    const QString keptWhole = work.filePath(keptName);
    try {
        const QString keptPart = work.filePath(QString::fromLatin1(RestoreLeftovers::keptPartName));
        keepCurrent(live, livePath, keptPart);
        if (!QFile::rename(keptPart, keptWhole))
            throw std::runtime_error("rename failed");
    } catch (const std::exception& error) {
        if (DiskSpace::isFull(error) || DiskSpace::lacks(database.folder(), QFileInfo(livePath).size()))
            return failed(backupPath, diskFull);
        return failed(backupPath, QStringLiteral("не удалось сохранить текущую базу данных как\n%1")
                                      .arg(QDir::toNativeSeparators(keptPath(database.folder(), keptName))));
    }
    try {
        if (live) {
            SQLite::Database fresh(freshPath.toStdString(), SQLite::OPEN_READONLY);
            live->replaceContent(fresh, lockWaitMs);
        } else {
            replaceFile(freshPath, livePath);
        }
    } catch (const std::exception& error) {
        // The current database is unchanged: its kept copy goes with the work folder.
        if (DiskSpace::isFull(error))
            return failed(backupPath, diskFull);
        return failed(backupPath, QString::fromUtf8(error.what()));
    }
    QString kept = keptPath(database.folder(), keptName);
    if (!QFile::rename(keptWhole, kept)) {
        // The way back stays where it is, named in the message; the next start moves it.
        work.setAutoRemove(false);
        kept = keptWhole;
    }
    qCDebug(lcRestore) << "restored" << backupPath << "kept" << kept;
    return {true,
            QStringLiteral("База данных восстановлена из копии.\nПрежняя сохранена как %1")
                .arg(kept == keptWhole ? QDir::toNativeSeparators(kept) : QFileInfo(kept).fileName()),
            backupPath};
}

} // namespace DatabaseRestore
