#pragma once

namespace SQLite {
class Database;
}

// What earlier versions kept in the file for the product search: for each catalogue table
// (name4, food2, food) an FTS5 table "<table>_search" and the triggers "<table>_search_insert",
// "_delete" and "_update" that filled it. The search no longer needs them.
namespace EarlierSearchIndex {

// Drops those of them whose stored statement is the very one an earlier version wrote, in one
// transaction. Anything else under these names is another program's and stays: a plain table
// with its rows, a trigger of other words, and an FTS5 table a trigger of another program still
// names. A file that cannot be written keeps them all; nothing depends on them.
void drop(SQLite::Database& db);

} // namespace EarlierSearchIndex
