#pragma once

#include <QSet>
#include <QString>

#include <functional>

namespace SQLite {
class Database;
}

// Tells which of the program's tables the writes of a connection changed, once each write is
// whole: SQLite names the table of every row it writes, and the names are handed on after the
// statement, or after the transaction or Hold that holds it. Whoever shows data listens here
// instead of every writer having to say what it changed.
namespace TableChanges {

using Listener = std::function<void(const QSet<QString>& tables)>;

// Starts noting the tables `db` writes; they go to `listener`. Replaces an earlier listener.
void watch(SQLite::Database& db, Listener listener);
// Stops it; called before the connection closes.
void unwatch(SQLite::Database& db);

// Hands what was noted to the listener, unless a transaction or a Hold is still open. The
// program's writes call it after every statement and transaction.
void flush(SQLite::Database& db);
// Notes `table` as changed: a DELETE without a condition empties a table without naming its rows.
void mark(SQLite::Database& db, const QString& table);
// Every table changed at once, as after the file's pages were replaced.
void markAll(SQLite::Database& db);

// Holds the notices of `db` until the outermost Hold ends: a change made of several writes is
// told once, when it is whole.
class Hold {
public:
    explicit Hold(SQLite::Database& db);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    SQLite::Database& m_db;
};

} // namespace TableChanges
