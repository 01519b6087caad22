#pragma once

#include "Connection.h"
#include "RowMap.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <functional>
#include <optional>

// The primitives every statement of the program goes through. Values are bound to positional
// "?" parameters; table names must be one of the program's own tables. Reads take any database;
// writes take a Connection and tell its watch what they changed (TableChanges).
namespace Sql {

enum class Conflict { Replace, Ignore };

QList<RowMap> rawQuery(SQLite::Database& db, const QString& sql, const QVariantList& args = {});

// All columns of `table`, with " WHERE ", " ORDER BY " and " LIMIT " added for the pieces given.
QList<RowMap> query(SQLite::Database& db, const QString& table, const QString& where = QString(),
                    const QVariantList& args = {}, const QString& orderBy = QString(),
                    std::optional<int> limit = std::nullopt);

// INSERT OR REPLACE / OR IGNORE of the row's columns; returns the id of the inserted row.
std::int64_t insert(Connection& db, const QString& table, const RowMap& row, Conflict conflict);
// The same for many rows of the same columns, through one prepared statement: preparing one a
// row costs more than writing it. Run it inside a transaction.
void insertAll(Connection& db, const QString& table, const QList<RowMap>& rows, Conflict conflict);

// Returns the number of changed rows.
int rawUpdate(Connection& db, const QString& sql, const QVariantList& args = {});

// Without a condition every row goes. Returns the number of removed rows.
int remove(Connection& db, const QString& table, const QString& where = QString(),
           const QVariantList& args = {});

// Runs `work` in one transaction: committed when it returns, rolled back when it throws (the
// exception goes on to the caller).
void transaction(Connection& db, const std::function<void()>& work);

// Throws when `table` is not one of the program's tables.
void checkTable(const QString& table);

} // namespace Sql
