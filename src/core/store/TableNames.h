#pragma once

#include <QStringList>

// The program's own tables: every table name in SQL comes from this list, and the database file
// must hold each of them.
namespace TableNames {

const QStringList& all();

} // namespace TableNames
