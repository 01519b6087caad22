/*
 * Wraps one prepared statement for its whole life: prepared in the constructor, finalized in the
 * destructor, with parameters bound before the first step. Values are returned without a check of
 * their kind, so the caller asks type() first where it matters.
 */
#include "RawRows.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

RawRows::RawRows(SQLite::Database& db, const QString& sql) : m_db(db.getHandle()) {
    const QByteArray text = sql.toUtf8();
    const int result =
        sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr);
    if (result != SQLITE_OK)
        throw SQLite::Exception(m_db, result);
}

RawRows::~RawRows() {
    sqlite3_finalize(m_statement);
}

// Parameters are numbered from 1, unlike the columns, which start at 0.
void RawRows::bind(int index, std::int64_t value) {
    const int result = sqlite3_bind_int64(m_statement, index, value);
    if (result != SQLITE_OK)
        throw SQLite::Exception(m_db, result);
}

void RawRows::bind(int index, double value) {
    const int result = sqlite3_bind_double(m_statement, index, value);
    if (result != SQLITE_OK)
        throw SQLite::Exception(m_db, result);
}

bool RawRows::next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db, result);
}

void RawRows::reset() {
    // The result is not checked, since sqlite3_reset repeats the error of the last step, which
    // next() has already thrown.
    sqlite3_reset(m_statement);
}

int RawRows::type(int index) const {
    return sqlite3_column_type(m_statement, index);
}

std::int64_t RawRows::integer(int index) const {
    return sqlite3_column_int64(m_statement, index);
}

double RawRows::number(int index) const {
    return sqlite3_column_double(m_statement, index);
}

QString RawRows::text(int index) const {
    // Text first, then its size, so the size is that of the UTF-8 form. A null column gives a null
    // pointer and size 0, which makes a null QString.
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(m_statement, index));
}

int RawRows::bytes(int index) const {
    return sqlite3_column_bytes(m_statement, index);
}
