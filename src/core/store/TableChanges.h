#pragma once

#include <QSet>
#include <QString>

#include <functional>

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

    explicit TableChanges(SQLite::Database& db);
    ~TableChanges();
    TableChanges(const TableChanges&) = delete;
    TableChanges& operator=(const TableChanges&) = delete;

    // Where the noted tables go. Replaces an earlier listener.
    void setListener(Listener listener) { m_listener = std::move(listener); }

    // Hands what was noted to the listener, unless a transaction or a Hold is still open. The
    // program's writes call it after every statement and transaction.
    void flush();
    // Notes `table` as changed: a DELETE without a condition empties a table without naming its rows.
    void mark(const QString& table);
    // Every table changed at once, as after the file's pages were replaced.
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
    SQLite::Database& m_db;
    Listener m_listener;
    QSet<QString> m_noted;
    int m_holds = 0;
};
