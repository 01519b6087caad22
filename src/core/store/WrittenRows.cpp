#include "WrittenRows.h"

#include "Connection.h"
#include "DataVersion.h"

#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <sqlite3.h>
#include <utility>

WrittenRows::WrittenRows(Connection& db, std::string table) : m_db(db), m_table(std::move(table)) {
    m_db.changes().addRowWatch(this);
}

WrittenRows::~WrittenRows() {
    m_db.changes().removeRowWatch(this);
}

bool WrittenRows::inTransaction() const {
    return !sqlite3_get_autocommit(m_db.getHandle());
}

bool WrittenRows::wholeDue() {
    const std::int64_t version = dataVersionOf(m_db);
    if (version != m_dataVersion) {
        m_whole = true;
        m_dataVersion = version;
    }
    return m_whole;
}

std::vector<std::int64_t> WrittenRows::due() const {
    std::vector<std::int64_t> ids(m_written.begin(), m_written.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// What is read while a transaction is open may be undone by a rollback, of a savepoint too, which
// SQLite does not tell: it is read whole again once the transaction is over.
void WrittenRows::readWhole() {
    m_written.clear();
    m_whole = inTransaction();
}

void WrittenRows::readRows(const std::vector<std::int64_t>& ids) {
    for (const std::int64_t id : ids)
        m_written.erase(id);
    if (inTransaction()) {
        m_whole = true;
        m_written.clear();
    }
}

void WrittenRows::rowWritten(std::string_view table, std::int64_t rowid) {
    if (table != m_table || m_whole)
        return;
    m_written.insert(rowid);
    if (m_written.size() > rowLimit) {
        m_whole = true;
        m_written.clear();
    }
}

void WrittenRows::tableRewritten(std::string_view table) {
    if (table != m_table)
        return;
    m_whole = true;
    m_written.clear();
}

void WrittenRows::rolledBack() {
    // The rows written within were noted and are read again; nothing read within was trusted.
}
