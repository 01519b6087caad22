#pragma once

#include "SearchIndex.h"
#include "TableChanges.h"

#include <SQLiteCpp/Database.h>
#include <cstdint>
#include <string>

// A connection of the program to a database file, with what the program keeps for it alone: the
// watch on its writes (TableChanges) and the catalogue's folded names (SearchIndex). Both begin
// and end with the connection, so a connection opened anew keeps nothing of an earlier one, and
// nothing is kept apart from it. The program's writes go through Sql on a Connection: each is told.
class Connection final : public SQLite::Database {
public:
    // Opens the file as SQLite::Database does; throws SQLite::Exception.
    Connection(const std::string& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    TableChanges& changes() { return m_changes; }
    SearchIndex& searchIndex() { return m_searchIndex; }

    // How long a statement waits for a lock another program holds before it fails (none at
    // first); kept, so that WithoutWaiting can give it back.
    void setBusyTimeout(int ms);
    int busyTimeout() const { return m_busyTimeoutMs; }

    // While one lives, the connection waits for no lock: a statement on a file locked elsewhere
    // fails at once (SQLITE_BUSY).
    class WithoutWaiting {
    public:
        explicit WithoutWaiting(Connection& db);
        ~WithoutWaiting();
        WithoutWaiting(const WithoutWaiting&) = delete;
        WithoutWaiting& operator=(const WithoutWaiting&) = delete;

    private:
        Connection& m_db;
    };

    // Whether another connection (another program) committed a write to the file since the last
    // look (PRAGMA data_version). If so, every table is told as changed (TableChanges), as SQLite
    // does not say which, and the search's rows begin to be compared with the file
    // (SearchIndex::followOtherWriters). Waits for no lock: a file locked elsewhere is looked at
    // again next time. Throws nothing.
    bool lookForOtherWriters();

    // The file's whole content was replaced through another connection (a restore, which works
    // on a thread of its own): the names are read afresh and every table is told as changed.
    // Called on this connection's own thread once the other connection is done.
    void contentReplaced();

private:
    // -1 when the file could not be read.
    std::int64_t readDataVersion() noexcept;

    int m_busyTimeoutMs = 0;
    std::int64_t m_seenDataVersion = -1;
    TableChanges m_changes;
    SearchIndex m_searchIndex;
};
