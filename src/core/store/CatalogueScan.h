#pragma once

#include "Food.h"

#include <QList>
#include <QString>

namespace SQLite {
class Database;
}

// A search of one catalogue table (name4, food2, food) without anything kept: the rows are read
// in name order (along the table's name index), their names folded and matched as SearchIndex
// matches them, until `limit` rows matched. For one search (the command line), where reading every
// name into memory first would cost more than the search.
namespace CatalogueScan {

// The first `limit` rows of `table` in name order whose name matches both LIKE patterns, as foods
// with their row ids. Throws what the database throws.
QList<Food> firstMatches(SQLite::Database& db, const QString& table, const QString& firstPattern,
                         const QString& secondPattern, int limit);

} // namespace CatalogueScan
