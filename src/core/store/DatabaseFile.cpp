#include "DatabaseFile.h"

#include "BulkWriteJournal.h"
#include "DamagedValues.h"
#include "DatabaseError.h"
#include "DatabaseProblem.h"
#include "EarlierSearchIndex.h"
#include "TableNames.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>

#include <SQLiteCpp/Statement.h>
#include <cerrno>
#include <cstring>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcDatabase, "pelmora.database")

DatabaseFile::DatabaseFile(QString folder, QString shippedPath)
    : m_folder(folder.isEmpty() ? defaultFolder() : std::move(folder)),
      m_shippedPath(std::move(shippedPath)) {}

QString DatabaseFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DatabaseFile::path() const {
    return QDir(m_folder).filePath(QString::fromLatin1(fileName));
}

Connection& DatabaseFile::connection() {
    if (m_connection)
        return *m_connection;

    const QString target = path();
    if (needsCopy(target))
        copyShippedDatabase(target);

    try {
        auto db = std::make_unique<Connection>(target.toStdString(), SQLite::OPEN_READWRITE);
        // A lock held for a moment by another window waits instead of failing.
        db->setBusyTimeout(DatabaseProblem::busyTimeoutMs);
        checkTables(*db, target);
        BulkWriteJournal::restoreRollbackJournal(*db);
        EarlierSearchIndex::drop(*db);
        db->changes().setListener([this](const QSet<QString>& tables) {
            if (m_changeListener)
                m_changeListener(tables);
        });
        db->searchIndex().setCaughtUpListener([this](const QSet<QString>& tables) {
            if (m_searchListener)
                m_searchListener(tables);
        });
        m_connection = std::move(db);
        // The rows of this file are told afresh.
        DamagedValues::forget();
    } catch (const DatabaseError&) {
        throw;
    } catch (const std::exception& error) {
        // SQLite's words for a path longer than it takes say nothing of the path.
        constexpr qsizetype longestPath = 512;
        const QString why = target.toUtf8().size() >= longestPath
                                ? QStringLiteral("Путь к файлу длиннее %1 байт, а SQLite открывает только "
                                                 "пути короче: перенесите папку данных (XDG_DATA_HOME) "
                                                 "ближе к корню диска.")
                                      .arg(longestPath)
                                : QString::fromUtf8(error.what());
        throw DatabaseError(QStringLiteral("Не удалось открыть базу данных\n%1\n%2")
                                .arg(QDir::toNativeSeparators(target), why));
    }
    qCDebug(lcDatabase) << "opened" << target;
    return *m_connection;
}

// A file of zero bytes holds nothing of the user's: it is what an interrupted first copy of an
// older version left behind, so it is filled like a missing one.
bool DatabaseFile::needsCopy(const QString& target) {
    const QFileInfo info(target);
    return !info.exists() || (info.isFile() && info.size() == 0);
}

// Two first starts at once must end on one file: the copy is made under a lock file, and the
// final name is only ever created where none exists (a hard link of the finished copy), never
// renamed over a file another window may already have opened.
void DatabaseFile::copyShippedDatabase(const QString& target) const {
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (!QDir().mkpath(m_folder)) {
        throw DatabaseError(QStringLiteral("Не удалось создать папку для базы данных\n%1")
                                .arg(QDir::toNativeSeparators(m_folder)));
    }
    QLockFile lock(target + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    // The other start's copy appears whole (a hard link) the moment it is done: looked for in
    // short steps rather than in QLockFile's own, which double from 0.1 s and kept a second start
    // waiting seconds for a copy made in milliseconds. Without the lock (a folder that takes no
    // files) the exclusive link below still keeps the user's file; the copy then fails with its
    // own message.
    const QDeadlineTimer lockWait(10000);
    while (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError && !lockWait.hasExpired() &&
           needsCopy(target))
        QThread::msleep(5);
    if (!needsCopy(target))
        return; // the other start made it meanwhile

    QFile shipped(m_shippedPath);
    if (!shipped.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("В программе нет исходной базы данных\n%1").arg(m_shippedPath));
    }
    const QByteArray bytes = shipped.readAll();

    // Written under a temporary name first: a full disk never leaves a truncated database behind.
    QTemporaryFile out(target + QStringLiteral(".XXXXXX"));
    const auto failed = [&](const QString& why) {
        return DatabaseError(
            QStringLiteral("Не удалось записать файл базы данных\n%1\n%2").arg(nativeTarget, why));
    };
    if (!out.open() || out.write(bytes) != bytes.size() || !out.flush())
        throw failed(out.errorString());
    if (::fsync(out.handle()) != 0)
        throw failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (QFileInfo(target).exists() && !QFile::remove(target)) // the empty leftover (under the lock)
        throw failed(QStringLiteral("не удалось заменить пустой файл"));
    const QByteArray from = QFile::encodeName(out.fileName());
    const QByteArray to = QFile::encodeName(target);
    if (::link(from.constData(), to.constData()) != 0 && errno != EEXIST) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        // File systems without hard links: Qt's rename does not replace an existing file either.
        if (!QFile::rename(out.fileName(), target) && !QFileInfo::exists(target))
            throw failed(why);
    }
    qCDebug(lcDatabase) << "created" << target << "from the shipped database";
}

void DatabaseFile::checkTables(SQLite::Database& db, const QString& path) {
    QStringList missing;
    for (const QString& table : TableNames::all()) {
        if (!db.tableExists(table.toStdString()))
            missing << table;
    }
    if (!missing.isEmpty()) {
        throw DatabaseError(QStringLiteral("Файл базы данных повреждён или не от этой программы\n%1\n"
                                           "Нет таблиц: %2")
                                .arg(QDir::toNativeSeparators(path), missing.join(QStringLiteral(", "))));
    }
}
