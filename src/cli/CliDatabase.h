#pragma once

#include "core/store/Connection.h"

#include <QString>

#include <memory>

class DatabaseFile;

// The database a command works on: the user's b4.db in the application-data folder (made from
// the shipped one on first use), or a file named with --db, which is only read (read-only, waiting
// out a brief lock) and never made.
// Throws CliError when it cannot be opened.
class CliDatabase {
public:
    explicit CliDatabase(const QString& givenPath);
    ~CliDatabase();
    CliDatabase(const CliDatabase&) = delete;
    CliDatabase& operator=(const CliDatabase&) = delete;

    // The connection, with the search's names kept for it.
    Connection& db() { return *m_db; }
    QString path() const { return m_path; }
    // Whether `path` names the database's file or one of its journal files, by any name (a link,
    // another spelling): a command never writes over what it reads.
    bool isOwnFile(const QString& path) const;

private:
    std::unique_ptr<DatabaseFile> m_userFile;
    std::unique_ptr<Connection> m_givenFile;
    Connection* m_db = nullptr;
    QString m_path;
};
