#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// A SELECT stepped through SQLite's own calls, for reads of many rows that check each value:
// SQLite::Column shares the statement for every value it gives. Errors throw SQLite::Exception.
class RawRows {
public:
    RawRows(SQLite::Database& db, const QString& sql);
    ~RawRows();
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    void bind(int index, std::int64_t value);
    void bind(int index, double value);
    // To the next row; false after the last.
    bool next();
    // Back to the start, the bindings kept.
    void reset();

    // The current row's column `index` (from 0): its SQLite type (SQLITE_INTEGER ...), value and
    // the bytes of its text.
    int type(int index) const;
    std::int64_t integer(int index) const;
    double number(int index) const;
    QString text(int index) const;
    int bytes(int index) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};
