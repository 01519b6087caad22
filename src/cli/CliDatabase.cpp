#include "CliDatabase.h"

#include "CliError.h"
#include "core/store/DatabaseError.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// A database in WAL mode is read through its "-shm" file, which a reader must be able to make or
// write beside it.
QString readOnlyProblem(const QString& path) {
    return QStringLiteral("файл %1 доступен только для чтения: программа не может открыть рядом с ним "
                          "файлы журнала (-wal, -shm)")
        .arg(QDir::toNativeSeparators(path));
}

bool sameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace

CliDatabase::CliDatabase(const QString& givenPath) {
    try {
        if (givenPath.isEmpty()) {
            m_userFile = std::make_unique<DatabaseFile>();
            m_db = &m_userFile->connection();
            m_path = m_userFile->path();
            return;
        }
        m_path = givenPath;
        if (!QFileInfo(givenPath).isFile())
            throw CliError(
                QStringLiteral("нет файла базы данных %1").arg(QDir::toNativeSeparators(givenPath)));
        m_givenFile = std::make_unique<Connection>(givenPath.toStdString(), SQLite::OPEN_READONLY);
        // A lock the running program holds for a moment is waited out.
        m_givenFile->setBusyTimeout(DatabaseProblem::busyTimeoutMs);
        // The first read opens the file for real: its errors are told here, not midway.
        SQLite::Statement(*m_givenFile, "SELECT count(*) FROM sqlite_master").executeStep();
        m_db = m_givenFile.get();
    } catch (const DatabaseError& error) {
        throw CliError(QString(error.message()).replace(u'\n', u' '));
    } catch (const SQLite::Exception& error) {
        const int code = error.getErrorCode() & 0xFF;
        if (code == SQLITE_READONLY || (code == SQLITE_CANTOPEN && !QFileInfo(givenPath).isWritable()) ||
            (code == SQLITE_CANTOPEN && !QFileInfo(QFileInfo(givenPath).absolutePath()).isWritable()))
            throw CliError(readOnlyProblem(givenPath));
        throw CliError(DatabaseProblem::describe(error, QDir::toNativeSeparators(givenPath)));
    }
}

CliDatabase::~CliDatabase() = default;

bool CliDatabase::isOwnFile(const QString& path) const {
    // A journal file that does not exist yet is told by its name: the folder's real path and the
    // file's name.
    const QFileInfo output(path);
    const QString outputName =
        QFileInfo(output.absolutePath()).canonicalFilePath() + u'/' + output.fileName();
    const QString databaseName = QFileInfo(m_path).canonicalFilePath();
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")}) {
        if (sameFile(path, m_path + suffix) ||
            (!databaseName.isEmpty() && outputName == databaseName + suffix))
            return true;
    }
    return false;
}
