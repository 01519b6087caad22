#pragma once

#include <SQLiteCpp/Database.h>

// SQL functions the program adds to its connection.
namespace SqlFunctions {

void install(SQLite::Database& db);

} // namespace SqlFunctions
