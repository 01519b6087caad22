#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <cstdint>

// The count SQLite moves on a connection each time another connection commits to its file
// (PRAGMA data_version): equal values mean no one else wrote in between, not what was written.
inline std::int64_t dataVersionOf(SQLite::Database& db) {
    SQLite::Statement query(db, "PRAGMA data_version");
    return query.executeStep() ? query.getColumn(0).getInt64() : -1;
}
