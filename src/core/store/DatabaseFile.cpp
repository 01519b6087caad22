#include "DatabaseFile.h"

#include "DatabaseError.h"
#include "SqlFunctions.h"
#include "TableNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include <SQLiteCpp/Statement.h>

Q_LOGGING_CATEGORY(lcDatabase, "pelmora.database")

DatabaseFile::DatabaseFile(QString folder, QString shippedPath)
    : m_folder(folder.isEmpty() ? defaultFolder() : std::move(folder)),
      m_shippedPath(std::move(shippedPath)) {}

DatabaseFile::~DatabaseFile() = default;

QString DatabaseFile::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString DatabaseFile::path() const {
    return QDir(m_folder).filePath(QString::fromLatin1(fileName));
}

SQLite::Database& DatabaseFile::connection() {
    if (m_connection)
        return *m_connection;

    const QString target = path();
    const QFileInfo info(target);
    // A file of zero bytes holds nothing of the user's: it is what an interrupted first copy
    // of an older version left behind, so it is filled like a missing one.
    if (!info.exists() || (info.isFile() && info.size() == 0))
        copyShippedDatabase(target);

    try {
        auto db = std::make_unique<SQLite::Database>(target.toStdString(), SQLite::OPEN_READWRITE);
        checkTables(*db, target);
        SqlFunctions::install(*db);
        // The product search reads every catalogue row on each keystroke: a page cache that
        // holds a large catalogue keeps those reads off the disk (memory grows only as used).
        db->exec("PRAGMA cache_size = -32768");
        m_connection = std::move(db);
    } catch (const DatabaseError&) {
        throw;
    } catch (const std::exception& error) {
        throw DatabaseError(QStringLiteral("Не удалось открыть базу данных\n%1\n%2")
                                .arg(QDir::toNativeSeparators(target), QString::fromUtf8(error.what())));
    }
    qCDebug(lcDatabase) << "opened" << target;
    return *m_connection;
}

void DatabaseFile::copyShippedDatabase(const QString& target) const {
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (!QDir().mkpath(m_folder)) {
        throw DatabaseError(QStringLiteral("Не удалось создать папку для базы данных\n%1")
                                .arg(QDir::toNativeSeparators(m_folder)));
    }
    QFile shipped(m_shippedPath);
    if (!shipped.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("В программе нет исходной базы данных\n%1").arg(m_shippedPath));
    }
    const QByteArray bytes = shipped.readAll();

    // Written under a temporary name and renamed when complete: a full disk never leaves a
    // truncated database behind.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        throw DatabaseError(QStringLiteral("Не удалось записать файл базы данных\n%1\n%2")
                                .arg(nativeTarget, out.errorString()));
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
