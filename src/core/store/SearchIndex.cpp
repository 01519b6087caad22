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

void SearchIndex::tableRewritten(std::string_view table) {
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
    // Read again, the table has about the rows it had: room for them at once.
    rows.reserveLike(m_tables[index].rows);
    CatalogueRow row;
    while (scan.next()) {
        if (CatalogueRow::read(scan.statement(), utf8, row))
            rows.append(row);
    }
    rows.finish();
    Table& table = m_tables[index];
    table = Table();
    table.loaded = true;
    table.left.assign(rows.size(), false);
    table.rows = std::move(rows);
}

// Another connection wrote, somewhere: the file's rows are walked in name order beside the kept
// ones, which are in that order too, and the ids of rows found on one side only (new, changed or
// gone) are read again. Walking both in one order reads the kept rows one after another, where
// looking each up by id would wait on memory a row.
void SearchIndex::compareWithFile(std::size_t index) {
    Table& table = m_tables[index];
    RowScan scan(m_db.getHandle(),
                 selectRows(catalogueTables[index], " ORDER BY name, prote, fat, carb, calo, id"));
    const bool utf8 = keepsUtf8();
    // The kept rows in order: those read whole and not written since, merged with those read since.
    std::size_t nextRow = 0;
    std::size_t nextChanged = 0;
    const auto skipLeft = [&] {
        while (nextRow < table.rows.size() && table.left[nextRow])
            ++nextRow;
    };
    skipLeft();
    // Which side the next kept row is on; false when none is left.
    bool fromRows = false;
    const auto nextKept = [&] {
        const bool rowsLeft = nextRow < table.rows.size();
        const bool changedLeft = nextChanged < table.changed.size();
        if (!rowsLeft && !changedLeft)
            return false;
        fromRows = rowsLeft && (!changedLeft || CatalogueRow::compare(table.rows.row(nextRow),
                                                                      table.changed.row(nextChanged)) <= 0);
        return true;
    };
    const auto takeKept = [&] {
        if (fromRows) {
            ++nextRow;
            skipLeft();
        } else {
            ++nextChanged;
        }
    };
    std::vector<std::int64_t> differing;
    CatalogueRow row;
    while (scan.next()) {
        if (!CatalogueRow::read(scan.statement(), utf8, row))
            continue; // kept under its id, it is left over below
        while (true) {
            if (!nextKept()) {
                differing.push_back(row.id);
                break;
            }
            const CatalogueRows& side = fromRows ? table.rows : table.changed;
            const std::size_t at = fromRows ? nextRow : nextChanged;
            if (side.holds(at, row)) {
                takeKept();
                break;
            }
            if (CatalogueRow::compare(row, side.row(at)) < 0) {
                differing.push_back(row.id);
                break;
            }
            differing.push_back(side.id(at));
            takeKept();
        }
    }
    while (nextKept()) {
        differing.push_back((fromRows ? table.rows : table.changed).id(fromRows ? nextRow : nextChanged));
        takeKept();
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
    changed.finish();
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

std::size_t SearchIndex::keptBytes() const {
    std::size_t bytes = 0;
    for (const Table& table : m_tables)
        bytes += table.rows.bytes() + table.changed.bytes() + table.left.capacity() / 8;
    return bytes;
}

void SearchIndex::load() {
    for (std::size_t table = 0; table < catalogueTables.size(); ++table)
        current(table);
}
