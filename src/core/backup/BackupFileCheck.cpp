/*
 * Decides whether a chosen file could serve as the program's database; the checks answer with an
 * empty string for a pass and a Russian phrase for the user otherwise. One list of tables drives
 * both the column check and the value check, so a table or column added there is covered by both.
 * The checks run from cheap to costly: path and header first, then SQLite's integrity check, then
 * tables and columns, with SQLite opening just a private copy. The value check is a separate call
 * for a database already known to have the listed columns.
 */
#include "BackupFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace BackupFileCheck {

// The tables and columns the program reads and writes.
const QList<TableColumns>& programTables() {
    static const QStringList entries = {
        QStringLiteral("id"),     QStringLiteral("day"),  QStringLiteral("clock"),
        QStringLiteral("weight"), QStringLiteral("name"), QStringLiteral("prote"),
        QStringLiteral("fat"),    QStringLiteral("carb"), QStringLiteral("calo")};
    static const QStringList foods = {QStringLiteral("id"),  QStringLiteral("name"), QStringLiteral("prote"),
                                      QStringLiteral("fat"), QStringLiteral("carb"), QStringLiteral("calo")};
    // Built once, on the first call, so the returned reference stays valid. The first column of a
    // list must be a whole-number key, because a restore orders by it and steps through the rows
    // with it; notes lists no id, so its day comes first. Table names must be in lower case:
    // schemaProblem compares them with lower(name).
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

} // namespace BackupFileCheck

namespace {

using BackupFileCheck::TableColumns;

// The types each column may hold for the records to read it: a missing value has a fallback
// everywhere but in the values of an entry or a product.
QString allowedTypes(const QString& table, const QString& column) {
    static const QSet<QString> keys = {QStringLiteral("id")};
    static const QSet<QString> integers = {
        QStringLiteral("day"),   QStringLiteral("clock"),     QStringLiteral("gender"),
        QStringLiteral("age"),   QStringLiteral("height"),    QStringLiteral("mobile"),
        QStringLiteral("dream"), QStringLiteral("limitCalo"), QStringLiteral("autoCalo")};
    static const QSet<QString> texts = {QStringLiteral("name"), QStringLiteral("desc"),
                                        QStringLiteral("note"), QStringLiteral("ratio")};
    // In the eat and food tables these four must hold a number; in name4 a NULL passes.
    static const QSet<QString> neededValues = {QStringLiteral("prote"), QStringLiteral("fat"),
                                               QStringLiteral("carb"), QStringLiteral("calo")};
    const bool entryOrProduct =
        table.startsWith(QStringLiteral("eat")) || table.startsWith(QStringLiteral("food"));
    // The order of these tests matters. Keys come first, so name2.id must be an integer although
    // the name2 test below would let it be text. That test in turn takes name2.calo before the
    // numeric rules see it. A NULL day is refused in notes, where it is the key, but passes in
    // eat.
    if (keys.contains(column) || (table == QStringLiteral("notes") && column == QStringLiteral("day")))
        return QStringLiteral("'integer'");
    if (texts.contains(column) || table == QStringLiteral("name2"))
        return QStringLiteral("'text', 'null'");
    if (integers.contains(column))
        return QStringLiteral("'integer', 'null'");
    if (entryOrProduct && neededValues.contains(column))
        return QStringLiteral("'integer', 'real'");
    // What no rule above names is a number that may be missing, such as water or name4.prote. A
    // new text column has to be added to texts, or its rows will count as unreadable.
    return QStringLiteral("'integer', 'real', 'null'");
}

// Quoting is needed because desc, a column of name4, is an SQL keyword. Nothing is escaped, so a
// name must not contain a double quote.
QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Every SQLite database begins with these 16 bytes.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The length is given because the 16th byte is a NUL, at which a plain C string would end. A
    // shorter file yields fewer bytes and compares unequal.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

QString integrityProblem(SQLite::Database& db, const std::string& schema) {
    SQLite::Statement check(db, "PRAGMA \"" + schema + "\".integrity_check(1)");
    // No row at all leaves the finding empty, which counts as damage and not as a pass.
    const QString finding = check.executeStep() ? QString::fromUtf8(check.getColumn(0).getText()) : QString();
    if (finding == QStringLiteral("ok"))
        return QString();
    // SQLite's report runs to many English lines: the first finding tells enough.
    const QString first = finding.section(u'\n', 0, 0).left(120);
    return QStringLiteral("база данных в файле повреждена (%1)").arg(first);
}

// Goes through all the tables before answering, so the message names every offender of one kind.
// If there are several kinds, non-tables are reported before missing tables, and those before
// missing columns.
QString schemaProblem(SQLite::Database& db, const std::string& schema) {
    QStringList missingTables;
    QStringList missingColumns;
    QStringList notTables;
    for (const TableColumns& required : BackupFileCheck::programTables()) {
        const QString table = QString::fromLatin1(required.table);
        // A view, or a virtual table, of a table's name gives rows from elsewhere.
        SQLite::Statement kind(db,
                               "SELECT type, sql FROM \"" + schema +
                                   "\".sqlite_master WHERE lower(name) = ? AND type IN ('table', 'view')");
        kind.bind(1, required.table);
        // A virtual table also has the type "table" here, so its SQL, CREATE VIRTUAL TABLE, has to
        // tell it apart. When there is no row, the column query below finds nothing and the table
        // is listed as missing.
        if (kind.executeStep() && (kind.getColumn(0).getString() != "table" ||
                                   !QString::fromUtf8(kind.getColumn(1).getText())
                                        .trimmed()
                                        .startsWith(QStringLiteral("CREATE TABLE"), Qt::CaseInsensitive))) {
            notTables << table;
            continue;
        }
        SQLite::Statement info(db, "select name from pragma_table_info(?, ?)");
        info.bind(1, required.table);
        info.bind(2, schema);
        QSet<QString> present;
        while (info.executeStep())
            present.insert(QString::fromUtf8(info.getColumn(0).getText()).toLower());
        if (present.isEmpty()) {
            missingTables << table;
            continue;
        }
        for (const QString& column : required.columns) {
            // SQLite ignores case in column names, so limitCalo must also match a file's
            // limitcalo.
            if (!present.contains(column.toLower()))
                missingColumns << table + u'.' + column;
        }
    }
    if (!notTables.isEmpty())
        return QStringLiteral("это база данных не от этой программы: %1 — не таблицы")
            .arg(notTables.join(QStringLiteral(", ")));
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

QString fileProblem(const QString& path, const QString& livePath) {
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("файл не найден");
    if (!info.isFile())
        return QStringLiteral("это не файл");
    // Canonical paths resolve links, so a symbolic link to the live database is caught too. A live
    // database that does not exist gives an empty path, which cannot equal that of the existing
    // file.
    if (!livePath.isEmpty() && info.canonicalFilePath() == QFileInfo(livePath).canonicalFilePath())
        return QStringLiteral("это и есть текущая база данных программы");
    if (info.size() == 0)
        return QStringLiteral("файл пуст");
    if (!hasSqliteHeader(path))
        return QStringLiteral("это не база данных SQLite");
    return QString();
}

QString databaseProblem(SQLite::Database& db, const std::string& schema) {
    if (QString problem = integrityProblem(db, schema); !problem.isEmpty())
        return problem;
    return schemaProblem(db, schema);
}

// Asks for the type each value is stored with, since a column's declared type does not bind its
// rows. A NULL in eat.prote has typeof 'null', outside 'integer', 'real', and is counted; in
// name4.prote it passes. Stops at the first column with such rows. The columns must exist: SQLite
// may read a double-quoted name that matches none as a text literal.
QString valueProblem(SQLite::Database& db) {
    for (const TableColumns& required : programTables()) {
        const QString table = QString::fromLatin1(required.table);
        for (const QString& column : required.columns) {
            SQLite::Statement count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE typeof(%2) NOT IN (%3)")
                                            .arg(table, quoted(column), allowedTypes(table, column))
                                            .toStdString());
            count.executeStep();
            if (const int rows = count.getColumn(0).getInt(); rows > 0)
                return QStringLiteral("в таблице %1 строк, значения которых программа не прочтёт: %2 "
                                      "(столбец %3)")
                    .arg(table)
                    .arg(rows)
                    .arg(column);
        }
    }
    return QString();
}

bool copyAlone(const QString& path, const QString& copyPath, QString* why) {
    // QFile::copy refuses to overwrite, so an older copy has to go first. The two paths must
    // therefore name different files.
    QFile::remove(copyPath);
    QFile source(path);
    if (!source.copy(copyPath)) {
        if (why)
            *why = source.errorString();
        return false;
    }
    // A read-only backup gives a read-only copy; this one is the program's own to open.
    QFile::setPermissions(copyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

QString problem(const QString& path, const QString& livePath) {
    if (QString problem = fileProblem(path, livePath); !problem.isEmpty())
        return problem;
    try {
        // Declared before the database, so that the database is closed before the folder is
        // deleted.
        const QTemporaryDir folder;
        const QString copy = folder.filePath(QStringLiteral("backup.db"));
        QString why;
        if (!folder.isValid() || !copyAlone(path, copy, &why))
            return QStringLiteral("файл не читается (%1)").arg(why);
        // Opened for writing because a database in WAL mode may need its side files created next
        // to it.
        SQLite::Database db(copy.toStdString(), SQLite::OPEN_READWRITE);
        return databaseProblem(db);
    } catch (const std::exception& error) {
        return QStringLiteral("база данных в файле повреждена или не читается (%1)")
            .arg(QString::fromUtf8(error.what()));
    }
}

} // namespace BackupFileCheck
