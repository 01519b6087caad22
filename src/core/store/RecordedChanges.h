#pragma once

#include <QByteArray>

class Connection;
struct sqlite3_session;

// What one piece of work wrote to the program's tables, row by row and with each row's id: the
// values a row had before and has after. SQLite's session extension records them as the work
// runs, whichever statements it runs, so nothing the work writes can be left out. Played
// backwards the changes take the work back, forwards they make it again, with the same ids; either
// way only where every row is still as the other way left it.
class RecordedChanges {
public:
    // Records what is written through `db` from construction until finish(). One at a time on a
    // connection.
    class Recording {
    public:
        // Throws SQLite::Exception when the session cannot be made.
        explicit Recording(Connection& db);
        ~Recording();
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

        // What was written so far; the recording ends. Throws SQLite::Exception.
        RecordedChanges finish();

    private:
        sqlite3_session* m_session = nullptr;
    };

    bool isEmpty() const { return m_changeset.isEmpty(); }
    // What the record takes in memory.
    qsizetype byteSize() const { return m_changeset.size(); }

    // Writes every row back as it was before the work, in one transaction told once. Returns false,
    // and writes nothing, when a row is no longer as the work left it. Throws SQLite::Exception
    // when the file cannot be written.
    bool undo(Connection& db) const;
    // Writes every row as the work left it, where each is still as it was before the work.
    bool redo(Connection& db) const;

    // These changes followed by `later`, as one.
    RecordedChanges followedBy(const RecordedChanges& later) const;

private:
    bool apply(Connection& db, const QByteArray& changeset) const;

    QByteArray m_changeset; // SQLite's changeset format: the rows before and after
};
