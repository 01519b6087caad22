/*
 * Builds SQL text from table names, conditions and rows, binds the values and runs it through
 * SQLiteCpp, whose exceptions pass to the caller. Reads end in rawQuery, which copies the result
 * into RowMaps. Inserts take column names and values from a row in the same order, so they line up
 * by position. Writes finish by flushing the connection's changes, a step skipped when the
 * statement or the work throws.
 */
#include "SqlAccess.h"

#include "Connection.h"
#include "TableNames.h"

#include <QStringList>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>
#include <stdexcept>

namespace Sql {

namespace {

// SQLite numbers parameters from 1. One argument too many makes bind() throw; a parameter left
// without an argument stays NULL.
void bindAll(SQLite::Statement& statement, const QVariantList& args) {
    int index = 1;
    for (const QVariant& value : args) {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            statement.bind(index);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            statement.bind(index, static_cast<int64_t>(value.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            statement.bind(index, value.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            statement.bind(index, bytes.constData(), static_cast<int>(bytes.size()));
            break;
        }
        default:
            // A variant can have a type and yet no value, and becomes NULL. In Qt 6 isNull() does
            // not ask the contained value, so a null QString is bound as empty text.
            if (value.isNull())
                statement.bind(index);
            else
                statement.bind(index, value.toString().toStdString());
            break;
        }
        ++index;
    }
}

// Goes by the storage class of this one value, not the column's declared type, so a column can
// give different types from row to row. NULL becomes an invalid QVariant, which bindAll turns back
// into NULL.
QVariant columnValue(const SQLite::Column& column) {
    switch (column.getType()) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(column.getInt64());
    case SQLITE_FLOAT:
        return column.getDouble();
    case SQLITE_TEXT:
        return QString::fromUtf8(column.getText(), column.getBytes());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
    default:
        return {};
    }
}

} // namespace

void checkTable(const QString& table) {
    if (!TableNames::all().contains(table))
        throw std::invalid_argument("unknown table: " + table.toStdString());
}

QList<RowMap> rawQuery(SQLite::Database& db, const QString& sql, const QVariantList& args) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, args);
    QList<RowMap> rows;
    const int columns = statement.getColumnCount();
    // The names once for all rows: a list of thousands of rows would make them anew for each.
    QStringList names;
    for (int i = 0; i < columns; ++i)
        names << QString::fromUtf8(statement.getColumnName(i));
    QStringList distinct = names;
    // A join can return two columns of one name: of id, name, id one is removed, and the rows then
    // go through insert() instead of append().
    const bool repeated = distinct.removeDuplicates() > 0;
    while (statement.executeStep()) {
        RowMap row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            if (repeated)
                row.insert(names.at(i), columnValue(statement.getColumn(i)));
            else
                row.append(names.at(i), columnValue(statement.getColumn(i)));
        }
        rows.append(std::move(row));
    }
    return rows;
}

QList<RowMap> query(SQLite::Database& db, const QString& table, const QString& where,
                    const QVariantList& args, const QString& orderBy, std::optional<int> limit) {
    checkTable(table);
    QString sql = QStringLiteral("SELECT * FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    if (limit)
        sql += QStringLiteral(" LIMIT ") + QString::number(*limit);
    return rawQuery(db, sql, args);
}

namespace {

// Columns id and name of food give INSERT OR REPLACE INTO food ("id","name") VALUES (?,?). The
// single arg() call fills all places in one pass, so a "%1" within a name stays as it is.
QString insertSql(const QString& table, const RowMap& row, Conflict conflict) {
    QStringList names;
    QStringList marks;
    for (const auto& column : row.columns()) {
        names << QLatin1Char('"') + column.first + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT OR %1 INTO %2 (%3) VALUES (%4)")
        .arg(conflict == Conflict::Replace ? QStringLiteral("REPLACE") : QStringLiteral("IGNORE"), table,
             names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QVariantList valuesOf(const RowMap& row) {
    QVariantList values;
    values.reserve(row.size());
    for (const auto& column : row.columns())
        values << column.second;
    return values;
}

// Order counts too, since values are bound by position: (id, name) and (name, id) differ.
bool sameColumns(const RowMap& a, const RowMap& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.columns()[i].first != b.columns()[i].first)
            return false;
    }
    return true;
}

} // namespace

std::int64_t insert(Connection& db, const QString& table, const RowMap& row, Conflict conflict) {
    checkTable(table);
    SQLite::Statement statement(db, insertSql(table, row, conflict).toStdString());
    bindAll(statement, valuesOf(row));
    statement.exec();
    const std::int64_t id = db.getLastInsertRowid();
    db.changes().flush();
    return id;
}

void insertAll(Connection& db, const QString& table, const QList<RowMap>& rows, Conflict conflict) {
    if (rows.isEmpty())
        return;
    checkTable(table);
    const RowMap& first = rows.first();
    SQLite::Statement statement(db, insertSql(table, first, conflict).toStdString());
    for (const RowMap& row : rows) {
        // Such a row gets a statement of its own in its turn: list order is kept, and it decides
        // which of two conflicting rows stays.
        if (!sameColumns(row, first)) {
            insert(db, table, row, conflict);
            continue;
        }
        bindAll(statement, valuesOf(row));
        statement.exec();
        // A statement that has been stepped takes no new bindings until it is reset.
        statement.reset();
        statement.clearBindings();
    }
    db.changes().flush();
}

int rawUpdate(Connection& db, const QString& sql, const QVariantList& args) {
    SQLite::Statement statement(db, sql.toStdString());
    bindAll(statement, args);
    const int changed = statement.exec();
    db.changes().flush();
    return changed;
}

int remove(Connection& db, const QString& table, const QString& where, const QVariantList& args) {
    checkTable(table);
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    // Needed above all without a condition: SQLite may then clear the table at once, without
    // calling an update hook for the single rows.
    db.changes().mark(table);
    return rawUpdate(db, sql, args);
}

void transaction(Connection& db, const std::function<void()>& work) {
    {
        // Without commit() the destructor rolls back. flush() stands after the block, so it runs
        // only once the commit has succeeded.
        SQLite::Transaction transaction(db);
        work();
        transaction.commit();
    }
    db.changes().flush();
}

void writeTransaction(Connection& db, const std::function<void()>& work) {
    {
        // IMMEDIATE takes the write lock before `work` starts: a lock held elsewhere fails here
        // rather than halfway through, and what `work` reads cannot be changed by another
        // connection before it writes.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        work();
        transaction.commit();
    }
    db.changes().flush();
}

} // namespace Sql
