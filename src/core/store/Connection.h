#pragma once

#include "SearchIndex.h"
#include "TableChanges.h"

#include <SQLiteCpp/Database.h>
#include <optional>
#include <string>

// A connection of the program to a database file, with what the program keeps for it alone: the
// watch on its writes (TableChanges) and the catalogue's folded names (SearchIndex). Both begin
// and end with the connection, so a connection opened anew keeps nothing of an earlier one, and
// nothing is kept apart from it. The program's writes go through Sql on a Connection: each is told.
class Connection final : public SQLite::Database {
public:
    // Opens the file as SQLite::Database does; throws SQLite::Exception.
    Connection(const std::string& path, int flags);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    TableChanges& changes() { return m_changes; }
    SearchIndex& searchIndex() { return *m_searchIndex; }

    // The file's whole content was replaced through another connection (a restore, which works
    // on a thread of its own): the names are read afresh and every table is told as changed.
    // Called on this connection's own thread once the other connection is done.
    void contentReplaced();

private:
    TableChanges m_changes;
    std::optional<SearchIndex> m_searchIndex; // made again when the content is replaced
};
