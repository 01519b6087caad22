#include "BackupFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

struct TableColumns {
    const char* table;
    QStringList columns;
};

// The tables and columns the program reads and writes.
const QList<TableColumns>& requiredSchema() {
    static const QStringList entries = {
        QStringLiteral("id"),     QStringLiteral("day"),  QStringLiteral("clock"),
        QStringLiteral("weight"), QStringLiteral("name"), QStringLiteral("prote"),
        QStringLiteral("fat"),    QStringLiteral("carb"), QStringLiteral("calo")};
    static const QStringList foods = {QStringLiteral("id"),  QStringLiteral("name"), QStringLiteral("prote"),
                                      QStringLiteral("fat"), QStringLiteral("carb"), QStringLiteral("calo")};
    static const QList<TableColumns> schema = {
        {"eat", entries},
        {"eat2", entries},
        {"eat4", entries},
        {"food", foods},
        {"food2", foods},
        {"name2",
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("calo"), QStringLiteral("ratio")}},
        {"name4",
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("desc"), QStringLiteral("weight"),
          QStringLiteral("prote"), QStringLiteral("fat"), QStringLiteral("carb"), QStringLiteral("calo")}},
        {"notes",
         {QStringLiteral("day"), QStringLiteral("weight"), QStringLiteral("water"), QStringLiteral("note")}},
        {"profile",
         {QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("gender"), QStringLiteral("age"),
          QStringLiteral("height"), QStringLiteral("weight"), QStringLiteral("mobile"),
          QStringLiteral("dream"), QStringLiteral("limitCalo"), QStringLiteral("autoCalo"),
          QStringLiteral("normProto"), QStringLiteral("normFat"), QStringLiteral("normCarb")}},
    };
    return schema;
}

// Every SQLite database begins with these 16 bytes.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString integrityProblem(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA integrity_check");
    QStringList findings;
    while (check.executeStep() && findings.size() < 3)
        findings << QString::fromUtf8(check.getColumn(0).getText());
    if (findings == QStringList{QStringLiteral("ok")})
        return QString();
    return QStringLiteral("база данных в файле повреждена (%1)").arg(findings.join(QStringLiteral("; ")));
}

QString schemaProblem(SQLite::Database& db) {
    QStringList missingTables;
    QStringList missingColumns;
    for (const TableColumns& required : requiredSchema()) {
        SQLite::Statement info(db, "select name from pragma_table_info(?)");
        info.bind(1, required.table);
        QSet<QString> present;
        while (info.executeStep())
            present.insert(QString::fromUtf8(info.getColumn(0).getText()).toLower());
        const QString table = QString::fromLatin1(required.table);
        if (present.isEmpty()) {
            missingTables << table;
            continue;
        }
        for (const QString& column : required.columns) {
            if (!present.contains(column.toLower()))
                missingColumns << table + u'.' + column;
        }
    }
    if (!missingTables.isEmpty())
        return QStringLiteral("это база данных не от этой программы: нет таблиц %1")
            .arg(missingTables.join(QStringLiteral(", ")));
    if (!missingColumns.isEmpty())
        return QStringLiteral("это база данных не от этой программы: нет столбцов %1")
            .arg(missingColumns.join(QStringLiteral(", ")));
    return QString();
}

} // namespace

namespace BackupFileCheck {

QString problem(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("файл не найден");
    if (!info.isFile())
        return QStringLiteral("это не файл");
    if (info.size() == 0)
        return QStringLiteral("файл пуст");
    if (!hasSqliteHeader(path))
        return QStringLiteral("это не база данных SQLite");
    try {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
        if (QString problem = integrityProblem(db); !problem.isEmpty())
            return problem;
        return schemaProblem(db);
    } catch (const std::exception& error) {
        return QStringLiteral("база данных в файле повреждена или не читается (%1)")
            .arg(QString::fromUtf8(error.what()));
    }
}

} // namespace BackupFileCheck
