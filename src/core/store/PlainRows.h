#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3_stmt;

namespace SQLite {
class Database;
}

// A query's rows read straight through SQLite's C interface, for lists of thousands of rows that
// cannot afford a row map each (nor SQLiteCpp's columns, which copy a shared pointer for every
// value). A value not of its column's kind gives nothing: the caller then reads the row the
// general way (RecordRow), which also tells what is damaged.
class PlainRows final {
public:
    // Throws SQLite::Exception when the statement cannot be prepared.
    PlainRows(SQLite::Database& db, const char* sql);
    ~PlainRows();
    PlainRows(const PlainRows&) = delete;
    PlainRows& operator=(const PlainRows&) = delete;

    // Steps to the next row; false after the last. Throws SQLite::Exception on a failure.
    bool next();
    // Starts again, with `id` bound to the first parameter.
    void restartWith(std::int64_t id);

    bool isInteger(int column) const;
    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    // A text column's value, " " for a null, as RecordRow::text gives it. A value the row before
    // held in the same column is shared with it rather than made again (many rows hold the same
    // few texts).
    std::optional<QString> text(int column) const;
    // A number column's value, 0 for a null, as RecordRow::number gives it.
    std::optional<double> number(int column) const;

private:
    SQLite::Database& m_db;
    sqlite3_stmt* m_statement = nullptr;
    // The last text of each of the first columns, as stored and as made.
    struct LastText {
        std::string bytes;
        QString text;
    };
    mutable std::array<LastText, 8> m_lastTexts;
};
