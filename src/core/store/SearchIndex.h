#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

// The name index of the product search. Each catalogue table (name4, food2, food) has an FTS5
// table beside it, "<table>_search", holding the name in search form (upper(): every letter upper
// case, Ё as Е) under the row's id, split into trigrams by a case-sensitive tokenizer; triggers keep
// it in step with the table. The stock tokenizer folds ASCII only, hence the folded copy.
//
// The index only narrows the rows worth checking, to those holding every trigram of a word: the
// search still applies its own LIKE to them, so a result is always what the plain query gives.
namespace SearchIndex {

// "food" -> "food_search". `table` must be one of the catalogue tables.
QString indexTable(const QString& table);

// Creates whatever of the index is missing and fills it from the tables, in one transaction, so a
// database made by an older version gets its index when it is first opened. Needs the program's
// upper() on the connection (SqlFunctions::install). Then opens each index on the connection, so
// that later statements need not read its settings. Throws SQLite::Exception when it cannot
// write; the database is then unchanged.
void ensure(SQLite::Database& db);

// Whether every catalogue table has its index and the triggers that keep it (a database opened
// read-only may have none; a table re-made by hand has lost its triggers).
bool exists(SQLite::Database& db);

// An FTS5 query that every name matching LIKE "%word%" also matches: each trigram of the word's
// runs of three or more characters between wildcards, in search form, joined by AND. Empty when
// the word has no such run, so the index cannot narrow it.
QString candidateQuery(const QString& word);

// The number of rows of `table` whose folded name matches the candidate query, counted up to
// `limit`.
int countCandidates(SQLite::Database& db, const QString& table, const QString& candidates, int limit);

} // namespace SearchIndex
