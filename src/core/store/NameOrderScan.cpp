#include "NameOrderScan.h"

#include <SQLiteCpp/Exception.h>
#include <memory>
#include <new>
#include <sqlite3.h>
#include <string_view>

namespace {

constexpr const char* nameOrder = " ORDER BY name, prote, fat, carb, calo, id";

struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using OwnedValue = std::unique_ptr<sqlite3_value, ValueFree>;

OwnedValue copyOf(sqlite3_value* value) {
    OwnedValue copy(sqlite3_value_dup(value));
    if (!copy)
        throw std::bad_alloc();
    return copy;
}

// A copy's bytes as the file keeps them, converted to nothing. Reading them marks the copy as
// bytes: it is compared, never bound.
std::string_view storedBytes(sqlite3_value* copy) {
    const void* bytes = sqlite3_value_blob(copy);
    const int size = sqlite3_value_bytes(copy);
    return bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string_view();
}

} // namespace

NameOrderScan::NameOrderScan(sqlite3* db, const char* table, bool utf8, Runs runs)
    : m_db(db), m_table(table), m_utf8(utf8), m_runs(std::move(runs)) {
    m_fromStart =
        prepare(std::string("SELECT ") + CatalogueRow::selectColumns() + " FROM " + m_table + nameOrder);
    m_statement = m_fromStart;
}

NameOrderScan::~NameOrderScan() {
    sqlite3_finalize(m_fromStart);
    sqlite3_finalize(m_fromName);
}

sqlite3_stmt* NameOrderScan::prepare(const std::string& sql) const {
    sqlite3_stmt* statement = nullptr;
    const int prepared =
        sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr);
    if (prepared != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw SQLite::Exception(m_db, prepared);
    }
    return statement;
}

bool NameOrderScan::step() {
    while (true) {
        const int stepped = sqlite3_step(m_statement);
        if (stepped == SQLITE_DONE)
            return false;
        if (stepped != SQLITE_ROW)
            throw SQLite::Exception(m_db, stepped);
        if (!m_sortChecked) {
            m_sortChecked = true;
            // Sorted, not read along the index: runs would sort again and again.
            if (sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_SORT, 0) > 0)
                m_runs.rows = 0;
        }
        if (m_runs.rows <= 0 || m_inRun < m_runs.rows - 1) {
            ++m_inRun;
            return true;
        }
        // The run is about long enough: its end waits for the name to change.
        const OwnedValue name = copyOf(sqlite3_column_value(m_statement, 1));
        const int type = sqlite3_value_type(name.get());
        const std::string_view bytes = type == SQLITE_NULL ? std::string_view() : storedBytes(name.get());
        // Rows without a name come first: a run never begins among them.
        if (m_inRun >= m_runs.rows && type != SQLITE_NULL &&
            (type != m_lastNameType || bytes != m_lastName)) {
            beginRunAtThisRow();
            continue;
        }
        m_lastNameType = type;
        m_lastName.assign(bytes);
        ++m_inRun;
        return true;
    }
}

void NameOrderScan::beginRunAtThisRow() {
    // The name as the row holds it, of its kind and in the file's encoding, so that the next run
    // begins where the order has it.
    const OwnedValue name = copyOf(sqlite3_column_value(m_statement, 1));
    // Resetting the statement ends the read transaction: a writer waiting for the file goes first.
    sqlite3_reset(m_statement);
    if (m_runs.between)
        m_runs.between();
    if (!m_fromName) {
        m_fromName = prepare(std::string("SELECT ") + CatalogueRow::selectColumns() + " FROM " + m_table +
                             " WHERE name >= ?1" + nameOrder);
    }
    sqlite3_reset(m_fromName);
    const int bound = sqlite3_bind_value(m_fromName, 1, name.get());
    if (bound != SQLITE_OK)
        throw SQLite::Exception(m_db, bound);
    m_statement = m_fromName;
    m_inRun = 0;
}

bool NameOrderScan::next(CatalogueRow& row) {
    while (step()) {
        if (CatalogueRow::read(m_statement, m_utf8, row))
            return true;
    }
    return false;
}

CatalogueRows NameOrderScan::readAll(const CatalogueRows* like) {
    CatalogueRows rows;
    if (like)
        rows.reserveLike(*like);
    CatalogueRow row;
    while (next(row))
        rows.append(row);
    rows.finish();
    return rows;
}
