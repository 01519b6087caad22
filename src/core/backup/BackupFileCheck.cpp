#include "BackupFileCheck.h"

#include "core/store/ColumnWords.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QUrl>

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

// SQLite's quick check of the nine tables' own b-trees, a table at a time: what the restore
// reads. The file's indexes are not carried over, so their content is not compared with the
// rows (the full integrity_check would evaluate every indexed expression, and the tables' CHECK
// constraints, of whatever program made the file); the rest of the file is never read.
QString tableProblem(SQLite::Database& db, const std::string& schema, const WorkProgress& work) {
    const QList<TableColumns>& tables = BackupFileCheck::programTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        work.tell(WorkProgress::Stage::CheckingFile, i, tables.size());
        SQLite::Statement check(db, "PRAGMA \"" + schema + "\".quick_check(\"" + tables[i].table + "\")");
        const QString finding =
            check.executeStep() ? QString::fromUtf8(check.getColumn(0).getText()) : QString();
        if (finding != QStringLiteral("ok")) {
            // SQLite's report runs to many English lines: the first finding tells enough.
            const QString first = finding.section(u'\n', 0, 0).left(120);
            return QStringLiteral("база данных в файле повреждена (%1)").arg(first);
        }
    }
    work.tell(WorkProgress::Stage::CheckingFile, tables.size(), tables.size());
    return QString();
}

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
        QStringList missingHere;
        for (const QString& column : required.columns) {
            if (!present.contains(column.toLower()))
                missingHere << u'«' + ColumnWords::of(column) + u'»';
        }
        if (!missingHere.isEmpty())
            missingColumns << missingHere.join(QStringLiteral(", ")) + QStringLiteral(" в таблице ") + table;
    }
    if (!notTables.isEmpty())
        return QStringLiteral("это база данных не от этой программы: %1 — не таблицы")
            .arg(notTables.join(QStringLiteral(", ")));
    if (!missingTables.isEmpty())
        return QStringLiteral("это база данных не от этой программы: нет таблиц %1")
            .arg(missingTables.join(QStringLiteral(", ")));
    if (!missingColumns.isEmpty())
        return QStringLiteral("это база данных не от этой программы: нет столбцов %1")
            .arg(missingColumns.join(QStringLiteral("; ")));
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

QString databaseProblem(SQLite::Database& db, const std::string& schema, const WorkProgress& work) {
    // The tables are found first: a view under a table's name has no b-tree to check.
    if (QString problem = schemaProblem(db, schema); !problem.isEmpty())
        return problem;
    return tableProblem(db, schema, work);
}

// Where a table's rows are, as the user knows them.
QString tablePlace(const QString& table) {
    static const QHash<QString, QString> places = {
        {QStringLiteral("eat"), QStringLiteral("в дневнике")},
        {QStringLiteral("eat2"), QStringLiteral("в продуктах рационов")},
        {QStringLiteral("eat4"), QStringLiteral("в ингредиентах рецептов")},
        {QStringLiteral("food"), QStringLiteral("в основных продуктах")},
        {QStringLiteral("food2"), QStringLiteral("в своих продуктах")},
        {QStringLiteral("name2"), QStringLiteral("в рационах")},
        {QStringLiteral("name4"), QStringLiteral("в рецептах")},
        {QStringLiteral("notes"), QStringLiteral("в весе и заметках дней")},
        {QStringLiteral("profile"), QStringLiteral("в профиле")},
    };
    return places.value(table, table);
}

QString readableCondition(const TableColumns& table) {
    // Comparisons rather than typeof(), which takes half as long again over a million rows: every
    // number sorts before any text, every text before any blob, and a null compares as null.
    const QString name = QString::fromLatin1(table.table);
    QStringList conditions;
    for (const QString& column : table.columns.mid(1)) {
        const QString types = allowedTypes(name, column);
        const QString value = quoted(column);
        if (types == QStringLiteral("'text', 'null'"))
            conditions << QStringLiteral("(%1 >= '' AND %1 < x'') IS NOT 0").arg(value);
        else if (types == QStringLiteral("'integer', 'null'"))
            conditions << QStringLiteral("%1 IS CAST(%1 AS INTEGER)").arg(value);
        else if (types == QStringLiteral("'integer', 'real'"))
            conditions << QStringLiteral("(%1 < '') IS 1").arg(value);
        else if (types == QStringLiteral("'integer', 'real', 'null'"))
            conditions << QStringLiteral("(%1 < '') IS NOT 0").arg(value);
        else
            conditions << QStringLiteral("typeof(%1) IN (%2)").arg(value, types);
    }
    return conditions.join(QStringLiteral(" AND "));
}

QString valueProblem(SQLite::Database& db, const WorkProgress& work) {
    const QList<TableColumns>& tables = programTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        work.tell(WorkProgress::Stage::CheckingValues, i, tables.size());
        const TableColumns& required = tables[i];
        const QString table = QString::fromLatin1(required.table);
        // One pass over the table counts the rows of every column.
        QStringList sums;
        for (const QString& column : required.columns)
            sums << QStringLiteral("coalesce(sum(typeof(%1) NOT IN (%2)), 0)")
                        .arg(quoted(column), allowedTypes(table, column));
        SQLite::Statement count(
            db, QStringLiteral("SELECT %1 FROM %2").arg(sums.join(u','), table).toStdString());
        count.executeStep();
        for (int c = 0; c < required.columns.size(); ++c) {
            if (const qint64 rows = count.getColumn(c).getInt64(); rows > 0)
                return QStringLiteral("значение «%1» %2 программа не прочтёт (строк: %3)")
                    .arg(ColumnWords::of(required.columns.at(c)), tablePlace(table))
                    .arg(rows);
        }
    }
    work.tell(WorkProgress::Stage::CheckingValues, tables.size(), tables.size());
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

std::string aloneUri(const QString& path) {
    // Immutable: read only, without locks, and without what a "-wal" beside the file holds.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())
               .toString(QUrl::FullyEncoded)
               .toStdString() +
           "?immutable=1";
}

QString problem(const QString& path, const QString& livePath) {
    if (QString problem = fileProblem(path, livePath); !problem.isEmpty())
        return problem;
    try {
        SQLite::Database db(aloneUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
        return databaseProblem(db);
    } catch (const std::exception& error) {
        return QStringLiteral("база данных в файле повреждена или не читается (%1)")
            .arg(QString::fromUtf8(error.what()));
    }
}

} // namespace BackupFileCheck
