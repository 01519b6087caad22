/*
 * Wraps one SQLite statement: next() steps it, and restartWith() rewinds it for another id.
 */
#include "RowScan.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

RowScan::RowScan(sqlite3* db, const std::string& sql) : m_db(db) {
    const int prepared =
        sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        throw SQLite::Exception(m_db, prepared);
    }
}

RowScan::~RowScan() {
    sqlite3_finalize(m_statement);
}

bool RowScan::next() {
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db, stepped);
}

void RowScan::restartWith(std::int64_t id) {
    // A statement already stepped must be reset before binding, or SQLite refuses the new id and
    // keeps the old one.
    sqlite3_reset(m_statement);
    sqlite3_bind_int64(m_statement, 1, id);
}
