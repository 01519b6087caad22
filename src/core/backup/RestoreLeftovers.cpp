#include "RestoreLeftovers.h"

#include "DatabaseRestore.h"
#include "core/store/DatabaseProblem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcRestoreLeftovers, "pelmora.restore")

namespace RestoreLeftovers {

namespace {

const QString workPrefix = QStringLiteral(".restore-");

// What SQLite keeps beside a database file while it writes.
const char* const sideFileSuffixes[] = {"", "-journal", "-wal", "-shm"};

bool isWorkFolderName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^\\.restore-[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

bool isKeptCopyName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^b4-before-restore-[0-9]{6}-[0-9]{6}\\.db$"));
    return pattern.match(name).hasMatch();
}

bool isQtCopyName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^qt_temp\\.[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

bool isMadeByARestore(const QString& name) {
    for (const char* database : {backupCopyName, freshName, keptPartName}) {
        for (const char* suffix : sideFileSuffixes) {
            if (name == QLatin1String(database) + QLatin1String(suffix))
                return true;
        }
    }
    return isQtCopyName(name);
}

std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (const char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + '"';
}

std::int64_t countOf(SQLite::Database& db, const std::string& query) {
    SQLite::Statement statement(db, query);
    statement.executeStep();
    return statement.getColumn(0).getInt64();
}

// Whether the kept copy holds what the database holds: every object of its schema and every row
// of every table. Anything that cannot be compared counts as different.
bool holdsTheSame(const QString& databasePath, const QString& keptPath) {
    try {
        // Opened for writing, as the next start opens it: a copy into it cut short is rolled back.
        SQLite::Database live(databasePath.toStdString(), SQLite::OPEN_READWRITE);
        live.setBusyTimeout(DatabaseProblem::busyTimeoutMs);
        {
            SQLite::Statement attach(live, "ATTACH DATABASE ? AS kept");
            attach.bind(1, keptPath.toStdString());
            attach.exec();
        }
        const std::string mainSchema = "SELECT type, name, tbl_name, sql FROM main.sqlite_master";
        const std::string keptSchema = "SELECT type, name, tbl_name, sql FROM kept.sqlite_master";
        if (countOf(live, "SELECT count(*) FROM (" + mainSchema + " EXCEPT " + keptSchema + ")") != 0 ||
            countOf(live, "SELECT count(*) FROM (" + keptSchema + " EXCEPT " + mainSchema + ")") != 0)
            return false;
        std::vector<std::string> tables;
        {
            SQLite::Statement query(live, "SELECT name FROM main.sqlite_master WHERE type = 'table' AND "
                                          "sql NOT LIKE 'CREATE VIRTUAL TABLE%'");
            while (query.executeStep())
                tables.push_back(query.getColumn(0).getString());
        }
        for (const std::string& name : tables) {
            const std::string table = quoted(name);
            if (countOf(live, "SELECT count(*) FROM main." + table) !=
                countOf(live, "SELECT count(*) FROM kept." + table))
                return false;
            // The row ids make every row its own: equal counts and no row of one missing in the
            // other is the same rows.
            if (countOf(live, "SELECT count(*) FROM (SELECT rowid, * FROM main." + table +
                                  " EXCEPT SELECT rowid, * FROM kept." + table + ")") != 0)
                return false;
        }
        return true;
    } catch (const std::exception& error) {
        qCDebug(lcRestoreLeftovers) << "cannot compare" << keptPath << "with the database:" << error.what();
        return false;
    }
}

// Cleans one work folder; true when it is gone.
bool cleanWorkFolder(const QString& work, const QString& folder, const QString& databasePath,
                     Cleaned& cleaned) {
    const QDir dir(work);
    // Links are no restore's: they stay, and the folder with them.
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks;
    for (const QString& name : dir.entryList(files, QDir::Name)) {
        if (!isKeptCopyName(name))
            continue;
        const QString kept = dir.filePath(name);
        // The same as the database: the restore had not put its database in place, and the copy
        // is not needed. The same as a copy moved before: two restores cut short after one another.
        bool needed = !holdsTheSame(databasePath, kept);
        for (const QString& moved : cleaned.keptCopies) {
            if (needed && holdsTheSame(QDir(folder).filePath(moved), kept))
                needed = false;
        }
        if (!needed) {
            QFile::remove(kept);
            continue;
        }
        const QString target = DatabaseRestore::keptPath(folder, name);
        if (!QFile::rename(kept, target)) {
            qCWarning(lcRestoreLeftovers) << "cannot move" << kept << "to" << target;
            return false; // the folder stays with the copy
        }
        cleaned.keptCopies << QFileInfo(target).fileName();
    }
    for (const QString& name : dir.entryList(files, QDir::Name)) {
        if (isMadeByARestore(name))
            QFile::remove(dir.filePath(name));
    }
    return QDir(folder).rmdir(QFileInfo(work).fileName());
}

} // namespace

QString workFolderTemplate() {
    return workPrefix + QStringLiteral("XXXXXX");
}

Cleaned clean(const QString& folder, const QString& databasePath) {
    Cleaned cleaned;
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        {workPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        if (!isWorkFolderName(name))
            continue;
        if (cleanWorkFolder(dir.filePath(name), folder, databasePath, cleaned))
            ++cleaned.folders;
        else
            qCWarning(lcRestoreLeftovers)
                << "left" << dir.filePath(name) << "as it holds what a restore does not make";
    }
    if (cleaned.folders > 0 || !cleaned.keptCopies.isEmpty())
        qCDebug(lcRestoreLeftovers) << "cleaned" << cleaned.folders
                                    << "work folders of interrupted restores, kept" << cleaned.keptCopies;
    return cleaned;
}

} // namespace RestoreLeftovers
