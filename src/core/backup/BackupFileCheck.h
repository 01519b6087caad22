#pragma once

#include <QString>

// Whether a file can stand in for the user's database: a SQLite database that passes
// PRAGMA integrity_check and holds the nine tables of the program with the columns it reads.
// The file is only read.
namespace BackupFileCheck {

// Empty when the file is fit; else why not, in Russian, for the user.
QString problem(const QString& path);

} // namespace BackupFileCheck
