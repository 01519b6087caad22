#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <string>

// Whether a file can stand in for the user's database: a SQLite database that passes
// PRAGMA integrity_check and holds the nine tables of the program, as tables, with the columns it
// reads, and values of the types it reads. The chosen file is only read, and alone: a "-wal"
// lying beside it is never applied.
namespace BackupFileCheck {

// A table of the program and the columns it reads; the first is the row's key.
struct TableColumns {
    const char* table;
    QStringList columns;
};
const QList<TableColumns>& programTables();

// Empty when the file is fit; else why not, in Russian, for the user. `livePath`: the user's
// database, which is no backup of itself.
QString problem(const QString& path, const QString& livePath = QString());

// The checks of the file itself: present, a file, not empty, a SQLite database, not `livePath`.
QString fileProblem(const QString& path, const QString& livePath = QString());

// The checks of an open database (`schema`: "main" or the name it is attached under): integrity
// (the first finding only) and the nine tables with their columns.
QString databaseProblem(SQLite::Database& db, const std::string& schema = "main");

// Rows of the nine tables of `db` (in the program's own schema) holding a value the program
// cannot read: a text or blob in a number column, a missing value the program needs.
QString valueProblem(SQLite::Database& db);

// Copies the file alone (no "-wal" beside it) to `copyPath`. False when it cannot.
bool copyAlone(const QString& path, const QString& copyPath, QString* why = nullptr);

} // namespace BackupFileCheck
