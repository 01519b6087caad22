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

    // Puts the whole database of `from` in place of this one's, page by page in one transaction
    // (see PageCopy, which waits up to lockWaitMs for another program's lock; a failure leaves
    // this one as it was). The names are then read afresh and every table is told as changed.
    void replaceContent(SQLite::Database& from, int lockWaitMs);

private:
    TableChanges m_changes;
    std::optional<SearchIndex> m_searchIndex; // made again when the content is replaced
};
