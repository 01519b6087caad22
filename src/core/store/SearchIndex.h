#pragma once

#include "RowMap.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

// The names of the catalogue tables (name4, food2, food) in search form (upper(): every letter
// upper case, Ё as Е), kept in memory for each connection in the order of "order by name". A
// search walks them instead of asking the file, which holds nothing but the user's tables: a
// stored index would be stored behaviour that other programs writing the file do not share.
//
// A table's names are read on first use and read again when the file changed since: a write
// through this connection (its change count) or through any other (PRAGMA data_version).
namespace SearchIndex {

// The ids of the first `limit` rows of `table` (one of the catalogue tables) in name order whose
// name matches both LIKE patterns as the connection's like() matches them. A row without a name
// matches nothing, as in SQL. Needs the program's functions on the connection
// (SqlFunctions::install).
QList<std::int64_t> firstMatches(SQLite::Database& db, const QString& table, const QString& firstPattern,
                                 const QString& secondPattern, int limit);

// The rows of `select` for `ids`, in the order of `ids`. `select` ends with "where id in " and
// gives each row's id as "rowKey" as well.
QList<RowMap> rowsInOrder(SQLite::Database& db, const QString& select, const QList<std::int64_t>& ids);

// Reads the tables' names now (after the first frame, so that the first search is quick).
void load(SQLite::Database& db);

// Forgets the names kept for the connection: the file was replaced under it.
void forget(SQLite::Database& db);

} // namespace SearchIndex
