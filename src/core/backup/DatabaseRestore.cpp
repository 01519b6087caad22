#include "DatabaseRestore.h"

#include "BackupFileCheck.h"
#include "DatabaseLock.h"
#include "DiskSpace.h"
#include "PageCopy.h"
#include "RestoreLeftovers.h"
#include "WorkWatch.h"
#include "core/app/DayArithmetic.h"
#include "core/store/DatabaseFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcRestore, "pelmora.restore")

namespace DatabaseRestore {

namespace {

// Rows of one insert while the new database is filled: the progress moves between them.
constexpr int rowsPerStep = 20000;
// The new database's page cache while it is filled and indexed, in KiB.
constexpr int freshCacheKiB = 65536;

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

// Another program's lock is the cause, and what to do about it is the user's.
QString lockHeld(const QString& databasePath) {
    return QStringLiteral("файл %1 занят другой программой: она держит его заблокированным. Закройте её "
                          "или дождитесь, пока она закончит, и повторите восстановление; данные программы "
                          "не изменены")
        .arg(QFileInfo(databasePath).fileName());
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
// attached "backup", a step of rows at a time, in the order of their keys. The rows whose values
// are all of the types the program reads go first, checked as they are read; the others (numbers
// stored as text, or values the program cannot read) follow in one statement. Returns whether
// any did: their values are known once they are stored in the program's columns.
bool copyRows(SQLite::Database& fresh, const WorkProgress& work) {
    std::vector<qint64> rows;
    qint64 total = 0;
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables()) {
        rows.push_back(count(fresh, QStringLiteral("backup.") + QLatin1String(table.table)));
        total += rows.back();
    }
    qint64 done = 0;
    bool unsure = false;
    work.tell(WorkProgress::Stage::CopyingRows, done, total);
    std::size_t index = 0;
    for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables()) {
        const QString name = QString::fromLatin1(table.table);
        const QString columns = columnList(table.columns);
        const QString key = u'"' + table.columns.first() + u'"';
        const QString readable = BackupFileCheck::readableCondition(table);
        const QString insert =
            QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM backup.%1 ").arg(name, columns);
        SQLite::Statement first(
            fresh,
            (insert + QStringLiteral("WHERE %1 ORDER BY %2 LIMIT %3").arg(readable, key).arg(rowsPerStep))
                .toStdString());
        SQLite::Statement next(
            fresh,
            (insert +
             QStringLiteral("WHERE %1 > ? AND %2 ORDER BY %1 LIMIT %3").arg(key, readable).arg(rowsPerStep))
                .toStdString());
        SQLite::Statement last(fresh,
                               QStringLiteral("SELECT max(%1) FROM main.%2").arg(key, name).toStdString());
        qint64 copied = 0;
        try {
            int added = first.exec();
            while (added > 0) {
                copied += added;
                work.tell(WorkProgress::Stage::CopyingRows, done + copied, total);
                WorkWatch::throwIfStopped(work);
                last.executeStep();
                next.bind(1, last.getColumn(0).getInt64());
                last.reset();
                added = next.exec();
                next.reset();
            }
            if (copied < rows[index]) {
                const int others =
                    SQLite::Statement(fresh,
                                      (insert + QStringLiteral("WHERE NOT (%1)").arg(readable)).toStdString())
                        .exec();
                unsure = unsure || others > 0;
                copied += others;
                work.tell(WorkProgress::Stage::CopyingRows, done + copied, total);
            }
        } catch (const SQLite::Exception& error) {
            WorkWatch::throwIfStopped(work);
            if (DiskSpace::isFull(error))
                throw;
            // Keys that are not whole numbers, or twice the same.
            throw Refusal(QStringLiteral("%1 строки с неверными номерами (%2)")
                              .arg(BackupFileCheck::tablePlace(name), QString::fromUtf8(error.what())));
        }
        if (copied != rows[index++])
            throw Refusal(QStringLiteral("%1 есть строки без номера").arg(BackupFileCheck::tablePlace(name)));
        done += copied;
    }
    return unsure;
}

// The CREATE statements of the indexes of `db`'s main schema.
std::vector<std::string> indexStatements(SQLite::Database& db) {
    std::vector<std::string> statements;
    SQLite::Statement query(db, "SELECT sql FROM main.sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                                "ORDER BY name");
    while (query.executeStep())
        statements.push_back(query.getColumn(0).getString());
    return statements;
}

// The chosen file's rows in a new database at `freshPath`, made from the shipped database's
// schema. Throws Refusal when the file is no fit backup, WorkCancelled when a stop was asked.
void makeFreshDatabase(const Target& target, const QString& backupPath, const QString& freshPath,
                       const WorkProgress& work) {
    QString why;
    if (!BackupFileCheck::copyAlone(target.shippedPath, freshPath, &why))
        throw std::runtime_error(why.toStdString());
    SQLite::Database fresh(freshPath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
    const WorkWatch watch(fresh, work);
    // A file of its own until it is in place: nothing to keep safe from a crash.
    fresh.exec("PRAGMA journal_mode = OFF");
    fresh.exec("PRAGMA synchronous = OFF");
    fresh.exec("PRAGMA cache_size = -" + std::to_string(freshCacheKiB));
    {
        SQLite::Statement attach(fresh, "ATTACH DATABASE ? AS backup");
        attach.bind(1, BackupFileCheck::aloneUri(backupPath));
        attach.exec();
    }
    if (const QString problem = BackupFileCheck::databaseProblem(fresh, "backup", work); !problem.isEmpty())
        throw Refusal(problem);
    // The indexes are made once the rows are in: sorted in one pass instead of a row at a time
    // into b-trees larger than the cache.
    const std::vector<std::string> indexes = indexStatements(fresh);
    bool unsure = false;
    {
        SQLite::Transaction transaction(fresh);
        for (const BackupFileCheck::TableColumns& table : BackupFileCheck::programTables())
            fresh.exec(std::string("DELETE FROM main.") + table.table);
        SQLite::Statement names(fresh, "SELECT name FROM main.sqlite_master WHERE type = 'index' AND sql IS "
                                       "NOT NULL");
        std::vector<std::string> dropped;
        while (names.executeStep())
            dropped.push_back(names.getColumn(0).getString());
        names.reset();
        for (const std::string& index : dropped)
            fresh.exec("DROP INDEX main.\"" + index + '"');
        unsure = copyRows(fresh, work);
        transaction.commit();
    }
    fresh.exec("DETACH DATABASE backup");
    if (const QString problem = unsure ? BackupFileCheck::valueProblem(fresh, work) : QString();
        !problem.isEmpty())
        throw Refusal(problem);
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        work.tell(WorkProgress::Stage::Indexing, qint64(i), qint64(indexes.size()));
        fresh.exec(indexes[i]);
    }
    work.tell(WorkProgress::Stage::Indexing, qint64(indexes.size()), qint64(indexes.size()));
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

// A connection of the restore's own to the current database; none when there is no file, or
// the file is no database SQLite can read. Another program's lock is waited for, then thrown.
std::unique_ptr<SQLite::Database> openCurrent(const QString& path, const WorkProgress& work, int lockWaitMs) {
    if (!QFileInfo::exists(path))
        return nullptr;
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE);
    const WorkWatch watch(*db, work, lockWaitMs);
    try {
        SQLite::Statement(*db, "SELECT count(*) FROM sqlite_master").executeStep();
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode() & 0xFF;
        if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
            qCDebug(lcRestore) << "current database cannot be read:" << error.what();
            return nullptr;
        }
        throw;
    }
    return db;
}

// The file's bytes into `target`, made durable before the current database may be replaced.
void copyBytes(const QString& source, const QString& target, const WorkProgress& work) {
    constexpr qint64 chunk = 4 << 20;
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(in.errorString().toStdString());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(out.errorString().toStdString());
    const qint64 total = in.size();
    QByteArray bytes;
    for (qint64 done = 0; done < total;) {
        WorkWatch::throwIfStopped(work);
        bytes = in.read(chunk);
        if (bytes.isEmpty() || out.write(bytes) != bytes.size())
            throw std::runtime_error((bytes.isEmpty() ? in : out).errorString().toStdString());
        done += bytes.size();
        work.tell(WorkProgress::Stage::KeepingCurrent, done, total);
    }
    if (!out.flush() || ::fsync(out.handle()) != 0)
        throw std::runtime_error(out.errorString().toStdString());
}

// The current database as it is now into `kept`, the write-ahead log's pages included. Without
// a log the file itself is copied while this connection reads it (no other can write the file
// meanwhile), which takes a third of the time of copying it page by page; a log's pages are only
// in a copy made through SQLite.
void keepCurrent(SQLite::Database& live, const QString& livePath, const QString& kept,
                 const WorkProgress& work, int lockWaitMs) {
    std::string mode;
    {
        const WorkWatch watch(live, work, lockWaitMs);
        mode = live.execAndGet("PRAGMA journal_mode").getString();
    }
    if (mode == "wal") {
        SQLite::Database copy(kept.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        PageCopy::copy(live, copy, work, WorkProgress::Stage::KeepingCurrent, lockWaitMs);
        return;
    }
    const WorkWatch watch(live, work, lockWaitMs);
    SQLite::Transaction reading(live, SQLite::TransactionBehavior::DEFERRED);
    live.execAndGet("SELECT count(*) FROM sqlite_master"); // takes the file's shared lock
    copyBytes(livePath, kept, work);
}

// Why a step on the current database failed, for the user; empty when a stop was asked.
QString currentProblem(const std::exception& error, const Target& target, const WorkProgress& work,
                       const QString& otherwise) {
    if (work.stopAsked() || dynamic_cast<const WorkCancelled*>(&error))
        return QString();
    if (DatabaseLock::isHeld(error))
        return lockHeld(target.databasePath);
    if (DiskSpace::isFull(error))
        return diskFull;
    return otherwise;
}

} // namespace

BackupResult cancelled(const QString& backupPath) {
    return {false, QStringLiteral("Восстановление из копии отменено: данные программы не изменены."),
            backupPath, true};
}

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

Target Target::of(const DatabaseFile& database) {
    return {database.path(), database.folder(), database.shippedPath()};
}

Prepared::Prepared(const Target& target, const QString& backupPath, std::unique_ptr<QTemporaryDir> work)
    : m_target(target), m_backupPath(backupPath), m_work(std::move(work)) {}

Prepared::~Prepared() = default;

QString Prepared::freshPath() const {
    return m_work->filePath(QString::fromLatin1(RestoreLeftovers::freshName));
}

Checked prepare(const Target& target, const QString& backupPath, const WorkProgress& work) {
    if (const QString problem = BackupFileCheck::fileProblem(backupPath, target.databasePath);
        !problem.isEmpty())
        return {failed(backupPath, problem), nullptr};

    // The work files lie beside the database: the same disk takes the result.
    auto folder =
        std::make_unique<QTemporaryDir>(QDir(target.folder).filePath(RestoreLeftovers::workFolderTemplate()));
    if (!folder->isValid())
        return {failed(backupPath, QStringLiteral("не удалось создать рабочую папку рядом с базой данных")),
                nullptr};
    auto prepared = std::make_unique<Prepared>(target, backupPath, std::move(folder));
    try {
        makeFreshDatabase(target, backupPath, prepared->freshPath(), work);
    } catch (const WorkCancelled&) {
        return {cancelled(backupPath), nullptr};
    } catch (const Refusal& refusal) {
        return {failed(backupPath, QString::fromUtf8(refusal.what())), nullptr};
    } catch (const std::exception& error) {
        if (work.stopAsked())
            return {cancelled(backupPath), nullptr};
        if (DiskSpace::isFull(error) || DiskSpace::lacks(target.folder, QFileInfo(backupPath).size()))
            return {failed(backupPath, diskFull), nullptr};
        return {failed(backupPath, QStringLiteral("база данных в файле повреждена или не читается (%1)")
                                       .arg(QString::fromUtf8(error.what()))),
                nullptr};
    }
    return {{true, QString(), backupPath}, std::move(prepared)};
}

BackupResult apply(Prepared& prepared, const QDateTime& now, const WorkProgress& work, int lockWaitMs) {
    const Target& target = prepared.target();
    const QString backupPath = prepared.backupPath();
    const QString livePath = target.databasePath;
    QTemporaryDir& folder = prepared.work();

    // The kept copy is written in the work folder and named when whole: a kill midway leaves no
    // copy that looks whole, and none beside the database until the new one is in place.
    const QString keptName = keptFileName(now);
    const QString keptWhole = folder.filePath(keptName);
    std::unique_ptr<SQLite::Database> live;
    try {
        work.tell(WorkProgress::Stage::KeepingCurrent, 0, std::max<qint64>(QFileInfo(livePath).size(), 1));
        live = openCurrent(livePath, work, lockWaitMs);
        const QString keptPart = folder.filePath(QString::fromLatin1(RestoreLeftovers::keptPartName));
        if (live) {
            keepCurrent(*live, livePath, keptPart, work, lockWaitMs);
        } else if (QFileInfo::exists(livePath) && !QFile::copy(livePath, keptPart)) {
            throw std::runtime_error("copy failed");
        }
        if (QFileInfo::exists(livePath) && !QFile::rename(keptPart, keptWhole))
            throw std::runtime_error("rename failed");
    } catch (const std::exception& error) {
        const QString notKept = QStringLiteral("не удалось сохранить текущую базу данных как\n%1")
                                    .arg(QDir::toNativeSeparators(keptPath(target.folder, keptName)));
        const QString problem = currentProblem(error, target, work, notKept);
        if (problem.isEmpty())
            return cancelled(backupPath);
        if (problem == notKept && DiskSpace::lacks(target.folder, QFileInfo(livePath).size()))
            return failed(backupPath, diskFull);
        return failed(backupPath, problem);
    }
    try {
        work.tell(WorkProgress::Stage::Replacing, 0, 1);
        if (live) {
            SQLite::Database fresh(prepared.freshPath().toStdString(), SQLite::OPEN_READONLY);
            PageCopy::copy(fresh, *live, work, WorkProgress::Stage::Replacing, lockWaitMs);
        } else {
            WorkWatch::throwIfStopped(work);
            replaceFile(prepared.freshPath(), livePath);
        }
    } catch (const std::exception& error) {
        // The current database is unchanged: its kept copy goes with the work folder.
        const QString problem = currentProblem(error, target, work, QString::fromUtf8(error.what()));
        return problem.isEmpty() ? cancelled(backupPath) : failed(backupPath, problem);
    }
    live.reset();
    if (!QFileInfo::exists(keptWhole)) {
        qCDebug(lcRestore) << "restored" << backupPath << "where there was no database";
        return {true, QStringLiteral("База данных восстановлена из копии."), backupPath};
    }
    QString kept = keptPath(target.folder, keptName);
    if (!QFile::rename(keptWhole, kept)) {
        // The way back stays where it is, named in the message; the next start moves it.
        folder.setAutoRemove(false);
        kept = keptWhole;
    }
    qCDebug(lcRestore) << "restored" << backupPath << "kept" << kept;
    return {true,
            QStringLiteral("База данных восстановлена из копии.\nПрежняя сохранена как %1")
                .arg(kept == keptWhole ? QDir::toNativeSeparators(kept) : QFileInfo(kept).fileName()),
            backupPath};
}

BackupResult restore(DatabaseFile& database, const QString& backupPath, const QDateTime& now,
                     const WorkProgress& work, int lockWaitMs) {
    Checked checked = prepare(Target::of(database), backupPath, work);
    if (!checked.prepared)
        return checked.result;
    const BackupResult result = apply(*checked.prepared, now, work, lockWaitMs);
    if (result.ok && database.isOpen())
        database.connection().contentReplaced();
    return result;
}

} // namespace DatabaseRestore
