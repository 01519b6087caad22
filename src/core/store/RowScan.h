#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A prepared statement stepped through SQLite's C API, for reads that take a table row by row:
// the columns are read in place from the statement (sqlite3_column_*), without a value object
// a row. Throws SQLite::Exception with the connection's error when a step fails.
class RowScan {
public:
    RowScan(sqlite3* db, const std::string& sql);
    ~RowScan();
    RowScan(const RowScan&) = delete;
    RowScan& operator=(const RowScan&) = delete;

    // Whether a row was read; false at the end.
    bool next();
    // Starts again, with `id` bound to the first parameter.
    void restartWith(std::int64_t id);
    sqlite3_stmt* statement() const { return m_statement; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};
