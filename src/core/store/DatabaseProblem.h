#pragma once

#include <QString>

#include <exception>

// What the user is told when a data operation on the open database fails: in Russian, naming
// the file and what can be done, with SQLite's own words in parentheses for a bug report.
namespace DatabaseProblem {

// `file` is how the database is named in the text ("b4.db", or a full path).
QString describe(const std::exception& error, const QString& file);

// Whether `sqliteText`, the text of a failed statement, is SQLite's "database or disk is full".
bool isDiskFull(const QString& sqliteText);

// SQLite waits this long for a lock held by another program before an operation fails.
constexpr int busyTimeoutMs = 3000;

} // namespace DatabaseProblem
