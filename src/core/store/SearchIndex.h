#pragma once

#include "RowMap.h"

#include <QList>
#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

// The names of the catalogue tables (name4, food2, food) in folded form (NameFolding: every letter
// upper case, Ё as Е), kept in memory for each connection in the order of "order by name". A
// search walks them instead of asking the file, which holds nothing but the user's tables: a
// stored index would be stored behaviour that other programs writing the file do not share.
//
// A table's names are read on first use and read again when the file changed since: a write
// through this connection (its change count) or through any other (PRAGMA data_version).
namespace SearchIndex {

// Drops what an earlier version kept in the file for its search (the FTS5 tables "<table>_search"
// and their triggers), by their exact names, in one transaction. A file that cannot be written
// keeps them; nothing depends on them any more.
void dropStoredIndex(SQLite::Database& db);

// The ids of the first `limit` rows of `table` (one of the catalogue tables) in name order whose
// name matches both LIKE patterns (NameMatch). A row without a name matches nothing, as in SQL.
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
