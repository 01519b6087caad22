#pragma once

#include "WorkProgress.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <string>

// Whether a file can stand in for the user's database: a SQLite database that holds the nine
// tables of the program, as tables, with the columns it reads, whose b-trees pass SQLite's quick
// check, and values of the types it reads. The chosen file is only read, and alone: a "-wal"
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

// The checks of an open database (`schema`: "main" or the name it is attached under): the nine
// tables with their columns, then PRAGMA quick_check of each of them (the first finding only).
// Only those tables are read, and the content of their indexes is not compared: nothing of the
// file's own indexes or constraints is evaluated. `work` is told the tables checked.
QString databaseProblem(SQLite::Database& db, const std::string& schema = "main",
                        const WorkProgress& work = {});

// Rows of the nine tables of `db` (in the program's own schema) holding a value the program
// cannot read: a text or blob in a number column, a missing value the program needs. Named in
// the user's words: «значение «ккал» в дневнике программа не прочтёт (строк: 1)».
QString valueProblem(SQLite::Database& db, const WorkProgress& work = {});

// Where the rows of one of the nine tables are, in the user's words: «в дневнике», «в профиле».
QString tablePlace(const QString& table);

// An SQL condition on a row of `table`: every value but the key is of a type the program reads as
// it is stored. A text the program's own column would take as a number fails it too: such a row
// is only fit once stored in the program's schema, where valueProblem tells.
QString readableCondition(const TableColumns& table);

// The file as SQLite opens it alone, read only: a URI for a connection opened (or a database
// attached) with SQLite::OPEN_URI.
std::string aloneUri(const QString& path);

// Copies the file alone (no "-wal" beside it) to `copyPath`. False when it cannot.
bool copyAlone(const QString& path, const QString& copyPath, QString* why = nullptr);

} // namespace BackupFileCheck
