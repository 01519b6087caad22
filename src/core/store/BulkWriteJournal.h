#pragma once

namespace SQLite {
class Database;
}

// For the life of this object the database keeps a write-ahead log instead of its rollback
// journal. A bulk insert commits dozens of groups: with the rollback journal each commit waits
// for the disk three times, with the log a commit only appends to it. Going back to the rollback
// journal at the end writes the log into the file and waits for the disk once, so the rows are
// on the disk before anyone is told they were added; a power cut in between can lose the last
// groups, never the file. Nothing is thrown: a mode that cannot be changed (another program has
// the file open) leaves the work to the usual journal.
class BulkWriteJournal {
public:
    explicit BulkWriteJournal(SQLite::Database& db);
    ~BulkWriteJournal();
    BulkWriteJournal(const BulkWriteJournal&) = delete;
    BulkWriteJournal& operator=(const BulkWriteJournal&) = delete;

    // A file an interrupted bulk insert left with its log goes back to the rollback journal.
    static void restoreRollbackJournal(SQLite::Database& db);

private:
    SQLite::Database& m_db;
    bool m_changed = false;
};
