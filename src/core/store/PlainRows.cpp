/*
 * Steps a prepared SQLite statement and hands out typed column values, with an empty optional
 * where the stored value is of another kind than the one asked for. The column reads are meant for
 * the row that next() has just reached, and restartWith() rewinds the same statement for another
 * id, so one preparation serves many lookups. text() remembers the last value of the leading
 * columns, so a run of equal texts is decoded once.
 */
#include "PlainRows.h"

#include "core/app/AmountLimit.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

PlainRows::PlainRows(SQLite::Database& db, const char* sql) : m_db(db) {
    const int result = sqlite3_prepare_v2(db.getHandle(), sql, -1, &m_statement, nullptr);
    if (result != SQLITE_OK)
        throw SQLite::Exception(db.getHandle(), result);
}

PlainRows::~PlainRows() {
    sqlite3_finalize(m_statement);
}

bool PlainRows::next() {
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throw SQLite::Exception(m_db.getHandle(), result);
}

void PlainRows::restartWith(std::int64_t id) {
    // The reset comes first because SQLite refuses a bind on a statement that is in the middle of
    // its rows.
    sqlite3_reset(m_statement);
    sqlite3_bind_int64(m_statement, 1, id);
}

bool PlainRows::isInteger(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_INTEGER;
}

bool PlainRows::isNull(int column) const {
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t PlainRows::integer(int column) const {
    return sqlite3_column_int64(m_statement, column);
}

std::optional<QString> PlainRows::text(int column) const {
    const int type = sqlite3_column_type(m_statement, column);
    if (type == SQLITE_NULL)
        return QStringLiteral(" ");
    if (type != SQLITE_TEXT)
        return std::nullopt;
    // The text is fetched before its size, so that the size counts the UTF-8 bytes just returned.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    // Columns 0 to 7 have a slot in m_lastTexts; column 8 and beyond are decoded on each call.
    if (column < 0 || static_cast<std::size_t>(column) >= m_lastTexts.size())
        return QString::fromUtf8(bytes, size);
    LastText& last = m_lastTexts[static_cast<std::size_t>(column)];
    if (last.bytes.size() != static_cast<std::size_t>(size) ||
        std::memcmp(last.bytes.data(), bytes, static_cast<std::size_t>(size)) != 0) {
        last.bytes.assign(bytes, static_cast<std::size_t>(size));
        last.text = QString::fromUtf8(bytes, size);
    }
    return last.text;
}

std::optional<double> PlainRows::number(int column) const {
    const int type = sqlite3_column_type(m_statement, column);
    if (type == SQLITE_NULL)
        return 0.0;
    if (type != SQLITE_FLOAT && type != SQLITE_INTEGER)
        return std::nullopt;
    const double value = sqlite3_column_double(m_statement, column);
    // The comparison is negated so that a NaN, which fails every ordered comparison, is turned
    // away too.
    if (!(std::fabs(value) <= AmountLimit::largest))
        return std::nullopt;
    return value;
}
