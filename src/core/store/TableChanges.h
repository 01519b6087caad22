#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

// Tells which of the program's tables the writes of one connection changed, once each write is
// whole: SQLite names the table of every row it writes, and the names are handed on after the
// statement, or after the transaction or Hold that holds it. Whoever shows data listens here
// instead of every writer having to say what it changed. Lives as long as its connection
// (see Connection), which it watches from construction on.
class TableChanges {
public:
    using Listener = std::function<void(const QSet<QString>& tables)>;

    // Follows single rows as SQLite writes them, for whoever keeps rows of its own (SearchIndex,
    // the lists of rations and recipes). Called inside the writing statement: it may only note,
    // never touch the connection.
    class RowWatch {
    public:
        virtual ~RowWatch() = default;
        // Whether the rows of `table` are followed: each of them is then named, a DELETE without
        // a condition too, which SQLite otherwise does without visiting the rows.
        virtual bool follows(std::string_view table) const = 0;
        // The row `rowid` of `table` was inserted, updated or deleted.
        virtual void rowWritten(std::string_view table, std::int64_t rowid) = 0;
        // A statement about to run may change `table` in ways SQLite does not name row by row
        // (rows given other ids: only the new one is named; the table made anew or altered):
        // it is followed as a whole.
        virtual void tableRewritten(std::string_view table) = 0;
        // The open transaction was rolled back: rows read within it may be as they were again.
        virtual void rolledBack() = 0;
    };

    explicit TableChanges(SQLite::Database& db);
    ~TableChanges();
    TableChanges(const TableChanges&) = delete;
    TableChanges& operator=(const TableChanges&) = delete;

    // Where the noted tables go. Replaces an earlier listener.
    void setListener(Listener listener) { m_listener = std::move(listener); }
    // Each watch is told of every row written from now on, until it is removed.
    void addRowWatch(RowWatch* watch);
    void removeRowWatch(RowWatch* watch);

    // Hands what was noted to the listener, unless a transaction or a Hold is still open. The
    // program's writes call it after every statement and transaction.
    void flush();
    // Notes `table` as changed: a DELETE without a condition empties a table without naming its rows.
    void mark(const QString& table);
    // Every table changed at once, as after the file's pages were replaced or another program
    // wrote: told to the listener alone, as the row watches follow those on their own.
    void markAll();

    // Holds the notices until the outermost Hold ends: a change made of several writes is told
    // once, when it is whole.
    class Hold {
    public:
        explicit Hold(TableChanges& changes);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        TableChanges& m_changes;
    };

private:
    // SQLite's hooks (its rowid type is long long).
    static void rowWritten(void* changes, int operation, const char* database, const char* table,
                           long long rowid);
    static void rolledBack(void* changes);
    static int authorize(void* changes, int action, const char* table, const char* column, const char*,
                         const char*);

    SQLite::Database& m_db;
    Listener m_listener;
    // Whether any watch follows the rows of `table`.
    bool followed(const char* table) const;

    std::vector<RowWatch*> m_rowWatches;
    QSet<QString> m_noted;
    int m_holds = 0;
    std::string m_dropping; // the table a DROP being prepared named
};
