#include "SearchIndex.h"

#include "Connection.h"
#include "NameMatch.h"
#include "RowScan.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcSearchIndex, "pelmora.search")

namespace {

std::int64_t readDataVersion(SQLite::Database& db) {
    SQLite::Statement query(db, "PRAGMA data_version");
    query.executeStep();
    return query.getColumn(0).getInt64();
}

bool isLockedElsewhere(const SQLite::Exception& error) {
    const int code = error.getErrorCode() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string selectRows(const char* table, const char* rest) {
    return std::string("SELECT ") + CatalogueRow::selectColumns() + " FROM " + table + rest;
}

} // namespace

int SearchIndex::tableIndex(std::string_view table) {
    for (std::size_t i = 0; i < catalogueTables.size(); ++i) {
        if (table == catalogueTables[i])
            return static_cast<int>(i);
    }
    return -1;
}

void SearchIndex::rowWritten(std::string_view table, std::int64_t rowid) {
    const int index = tableIndex(table);
    if (index < 0)
        return;
    Table& kept = m_tables[static_cast<std::size_t>(index)];
    if (!kept.loaded || kept.readAgain)
        return;
    kept.written.insert(rowid);
    if (kept.written.size() > changedRowLimit) {
        // Read whole on next use: cheaper than row by row, and nothing more to note.
        kept.readAgain = true;
        kept.written.clear();
    }
}

void SearchIndex::idsRewritten(std::string_view table) {
    const int index = tableIndex(table);
    if (index < 0)
        return;
    Table& kept = m_tables[static_cast<std::size_t>(index)];
    kept.readAgain = true;
    kept.written.clear();
}

void SearchIndex::rolledBack() {
    for (Table& table : m_tables) {
        if (table.readInTransaction) {
            table.readAgain = true;
            table.written.clear();
        } else if (!table.readAgain) {
            table.written.insert(table.takenInTransaction.begin(), table.takenInTransaction.end());
        }
        table.takenInTransaction.clear();
        table.readInTransaction = false;
    }
}

void SearchIndex::forget() {
    for (Table& table : m_tables)
        table = Table();
    m_dataVersion = -1;
}

bool SearchIndex::keepsUtf8() {
    // Texts of a UTF-8 file are read in place, without the copy that gives a text its
    // terminating zero.
    SQLite::Statement query(m_db, "PRAGMA encoding");
    return query.executeStep() && std::strcmp(query.getColumn(0).getText(), "UTF-8") == 0;
}

SearchIndex::Table& SearchIndex::current(std::size_t index) {
    Table& table = m_tables[index];
    // A search never waits: with the file locked elsewhere, what is kept answers until it is free.
    const Connection::WithoutWaiting quick(m_db);
    try {
        const bool inTransaction = !sqlite3_get_autocommit(m_db.getHandle());
        if (!inTransaction) {
            // Nothing taken so far can be rolled back any more.
            for (Table& each : m_tables) {
                each.takenInTransaction.clear();
                each.readInTransaction = false;
            }
        }
        const std::int64_t version = readDataVersion(m_db);
        if (version != m_dataVersion) {
            for (Table& each : m_tables)
                each.compare = each.loaded;
            m_dataVersion = version;
        }
        if (!table.loaded || table.readAgain) {
            readWhole(index);
            table.readInTransaction = inTransaction;
            return table;
        }
        if (table.compare)
            compareWithFile(index);
        if (!table.written.empty())
            readWritten(index);
    } catch (const SQLite::Exception& error) {
        if (!table.loaded || !isLockedElsewhere(error))
            throw;
        qCDebug(lcSearchIndex) << "the database is locked: searched in what is kept";
    }
    return table;
}

void SearchIndex::readWhole(std::size_t index) {
    const char* name = catalogueTables[index];
    // The order of the name index, as "order by name" reads it.
    RowScan scan(m_db.getHandle(), selectRows(name, " ORDER BY name, prote, fat, carb, calo, id"));
    const bool utf8 = keepsUtf8();
    CatalogueRows rows;
    CatalogueRow row;
    while (scan.next()) {
        if (CatalogueRow::read(scan.statement(), utf8, row))
            rows.append(row);
    }
    rows.indexIds();
    Table& table = m_tables[index];
    table = Table();
    table.loaded = true;
    table.left.assign(rows.size(), false);
    table.rows = std::move(rows);
}

// Another connection wrote, somewhere: each row of the file is compared with the one kept under
// its id, and the ids that differ (or are new, or gone) are read again.
void SearchIndex::compareWithFile(std::size_t index) {
    Table& table = m_tables[index];
    RowScan scan(m_db.getHandle(), selectRows(catalogueTables[index], " ORDER BY id"));
    const bool utf8 = keepsUtf8();
    std::vector<bool> seenRows(table.rows.size(), false);
    std::vector<bool> seenChanged(table.changed.size(), false);
    std::vector<std::int64_t> differing;
    CatalogueRow row;
    while (scan.next()) {
        const std::int64_t id = sqlite3_column_int64(scan.statement(), 0);
        std::optional<CatalogueRow> kept;
        if (const auto inChanged = table.changed.rowOf(id)) {
            seenChanged[*inChanged] = true;
            kept = table.changed.row(*inChanged);
        } else if (const auto inRows = table.rows.rowOf(id); inRows && !table.left[*inRows]) {
            seenRows[*inRows] = true;
            kept = table.rows.row(*inRows);
        }
        const bool named = CatalogueRow::read(scan.statement(), utf8, row);
        if (named ? !kept || !(*kept == row) : kept.has_value())
            differing.push_back(id);
    }
    for (std::size_t i = 0; i < seenRows.size(); ++i) {
        if (!seenRows[i] && !table.left[i])
            differing.push_back(table.rows.id(i));
    }
    for (std::size_t i = 0; i < seenChanged.size(); ++i) {
        if (!seenChanged[i])
            differing.push_back(table.changed.id(i));
    }
    table.compare = false;
    if (table.written.size() + differing.size() > changedRowLimit) {
        table.readAgain = true;
        table.written.clear();
        return;
    }
    table.written.insert(differing.begin(), differing.end());
}

// The rows this connection (or another) wrote since, read by id; the new ones join `changed`.
void SearchIndex::readWritten(std::size_t index) {
    Table& table = m_tables[index];
    if (table.readAgain || table.changed.size() + table.written.size() > changedRowLimit) {
        readWhole(index);
        return;
    }
    std::vector<std::int64_t> ids(table.written.begin(), table.written.end());
    std::sort(ids.begin(), ids.end());
    // Read first, so that a lock met half-way leaves everything as it was.
    RowScan scan(m_db.getHandle(), selectRows(catalogueTables[index], " WHERE id = ?"));
    const bool utf8 = keepsUtf8();
    CatalogueRows read;
    CatalogueRow row;
    for (const std::int64_t id : ids) {
        scan.restartWith(id);
        if (scan.next() && CatalogueRow::read(scan.statement(), utf8, row))
            read.append(row);
    }

    for (const std::int64_t id : ids) {
        if (const auto at = table.rows.rowOf(id); at && !table.left[*at]) {
            table.left[*at] = true;
            ++table.leftCount;
        }
    }
    std::vector<CatalogueRow> merged;
    merged.reserve(table.changed.size() + read.size());
    for (std::size_t i = 0; i < table.changed.size(); ++i) {
        if (!std::binary_search(ids.begin(), ids.end(), table.changed.id(i)))
            merged.push_back(table.changed.row(i));
    }
    for (std::size_t i = 0; i < read.size(); ++i)
        merged.push_back(read.row(i));
    std::sort(merged.begin(), merged.end(),
              [](const CatalogueRow& a, const CatalogueRow& b) { return CatalogueRow::compare(a, b) < 0; });
    CatalogueRows changed;
    for (const CatalogueRow& each : merged)
        changed.append(each);
    changed.indexIds();
    table.changed = std::move(changed);
    table.written.clear();
    noteTaken(table, ids);
}

void SearchIndex::noteTaken(Table& table, const std::vector<std::int64_t>& ids) {
    if (!sqlite3_get_autocommit(m_db.getHandle()))
        table.takenInTransaction.insert(ids.begin(), ids.end());
}

QList<Food> SearchIndex::firstMatches(const QString& tableName, const QString& firstPattern,
                                      const QString& secondPattern, int limit) {
    const int index = tableIndex(tableName.toStdString());
    if (index < 0)
        throw std::invalid_argument("no search names for table " + tableName.toStdString());
    QList<Food> foods;
    if (limit <= 0)
        return foods;
    const Table& table = current(static_cast<std::size_t>(index));
    const NameMatch first(firstPattern.toStdString());
    const NameMatch second(secondPattern.toStdString());
    const auto wanted = static_cast<std::size_t>(limit);
    const std::vector<std::size_t> old =
        table.rows.firstMatches(first, second, wanted, table.leftCount ? &table.left : nullptr);
    const std::vector<std::size_t> fresh = table.changed.firstMatches(first, second, wanted, nullptr);
    // Both lists are in name order: merged as one.
    std::size_t a = 0;
    std::size_t b = 0;
    while (static_cast<std::size_t>(foods.size()) < wanted && (a < old.size() || b < fresh.size())) {
        const bool takeOld =
            b == fresh.size() || (a < old.size() && CatalogueRow::compare(table.rows.row(old[a]),
                                                                          table.changed.row(fresh[b])) <= 0);
        foods.append(takeOld ? table.rows.row(old[a++]).food() : table.changed.row(fresh[b++]).food());
    }
    return foods;
}

void SearchIndex::load() {
    for (std::size_t table = 0; table < catalogueTables.size(); ++table)
        current(table);
}
