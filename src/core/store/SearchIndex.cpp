#include "SearchIndex.h"

#include "Connection.h"
#include "DataVersion.h"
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

bool isLockedElsewhere(const SQLite::Exception& error) {
    const int code = error.getErrorCode() & 0xFF;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string selectRows(const char* table, const char* rest) {
    return std::string("SELECT ") + CatalogueRow::selectColumns() + " FROM " + table + rest;
}

} // namespace

SearchIndex::SearchIndex(Connection& db) : m_db(db) {}

SearchIndex::~SearchIndex() {
    m_comparison.stop();
}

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
    if (kept.compared)
        kept.writtenWhileCompared.insert(rowid);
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
    m_comparison.stop();
    m_compared.clear();
    for (Table& table : m_tables)
        table = Table();
    m_dataVersion = -1;
    m_failedVersion = -1;
    m_utf8.reset();
}

bool SearchIndex::keepsUtf8() {
    // Texts of a UTF-8 file are read in place, without the copy that gives a text its
    // terminating zero. A file's encoding is set before its first table is made.
    if (!m_utf8) {
        SQLite::Statement query(m_db, "PRAGMA encoding");
        m_utf8 = query.executeStep() && std::strcmp(query.getColumn(0).getText(), "UTF-8") == 0;
    }
    return *m_utf8;
}

std::int64_t SearchIndex::dataVersionNow() noexcept {
    try {
        const Connection::WithoutWaiting quick(m_db);
        return dataVersionOf(m_db);
    } catch (const std::exception&) {
        return -1;
    }
}

bool SearchIndex::isBehind(const Table& table) const {
    return table.loaded && !table.readAgain && table.comparedAt != m_dataVersion;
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
        m_dataVersion = dataVersionOf(m_db);
        if (!table.loaded || table.readAgain)
            readWhole(index);
        else if (!table.written.empty())
            readWritten(index);
        // Another connection's writes are looked for beside the search, which answers from what
        // is kept meanwhile.
        compareInBackground(false);
    } catch (const SQLite::Exception& error) {
        if (!table.loaded || !isLockedElsewhere(error))
            throw;
        qCDebug(lcSearchIndex) << "the database is locked: searched in what is kept";
    }
    return table;
}

void SearchIndex::readWhole(std::size_t index) {
    // One run: this connection's own reads wait for nothing but the file.
    NameOrderScan scan(m_db.getHandle(), catalogueTables[index], keepsUtf8(), {0, {}});
    // Read again, the table has about the rows it had: room for them at once.
    auto rows = std::make_shared<const CatalogueRows>(scan.readAll(m_tables[index].rows.get()));
    Table& table = m_tables[index];
    const std::uint64_t generation = table.generation + 1;
    table = Table();
    table.loaded = true;
    table.generation = generation;
    table.comparedAt = m_dataVersion;
    table.readInTransaction = !sqlite3_get_autocommit(m_db.getHandle());
    table.left.assign(rows->size(), false);
    table.rows = std::move(rows);
}

// The rows this connection (or another) wrote since, read by id; the new ones join `changed`.
void SearchIndex::readWritten(std::size_t index) {
    Table& table = m_tables[index];
    if (table.readAgain || table.changed->size() + table.written.size() > changedRowLimit) {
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
        if (const auto at = table.rows->rowOf(id); at && !table.left[*at]) {
            table.left[*at] = true;
            ++table.leftCount;
        }
    }
    std::vector<CatalogueRow> merged;
    merged.reserve(table.changed->size() + read.size());
    for (std::size_t i = 0; i < table.changed->size(); ++i) {
        if (!std::binary_search(ids.begin(), ids.end(), table.changed->id(i)))
            merged.push_back(table.changed->row(i));
    }
    for (std::size_t i = 0; i < read.size(); ++i)
        merged.push_back(read.row(i));
    std::sort(merged.begin(), merged.end(),
              [](const CatalogueRow& a, const CatalogueRow& b) { return CatalogueRow::compare(a, b) < 0; });
    auto changed = std::make_shared<CatalogueRows>();
    for (const CatalogueRow& each : merged)
        changed->append(each);
    changed->finish();
    // A new list, not the old one changed: a comparison may be reading that.
    table.changed = std::move(changed);
    table.written.clear();
    noteTaken(table, ids);
}

void SearchIndex::noteTaken(Table& table, const std::vector<std::int64_t>& ids) {
    if (!sqlite3_get_autocommit(m_db.getHandle()))
        table.takenInTransaction.insert(ids.begin(), ids.end());
}

void SearchIndex::compareInBackground(bool retry) {
    if (m_comparison.isRunning() || m_dataVersion < 0 || (!retry && m_dataVersion == m_failedVersion))
        return;
    const std::string& path = m_db.getFilename();
    if (path.empty())
        return;
    std::vector<FileComparison::Kept> kept;
    std::vector<Compared> compared;
    for (std::size_t index = 0; index < m_tables.size(); ++index) {
        Table& table = m_tables[index];
        if (!isBehind(table))
            continue;
        Compared then{index, table.generation, {}};
        then.idsThen.assign(table.written.begin(), table.written.end());
        for (std::size_t i = 0; i < table.changed->size(); ++i)
            then.idsThen.push_back(table.changed->id(i));
        // So many rows differing that reading them by id would read the table whole anyway.
        const std::size_t pending = table.changed->size() + table.written.size();
        const std::size_t limit = pending < changedRowLimit ? changedRowLimit - pending : 0;
        kept.push_back({index, catalogueTables[index], table.rows, table.left, table.changed, limit});
        compared.push_back(std::move(then));
    }
    if (kept.empty())
        return;
    try {
        m_comparison.start(FileComparison(path, keepsUtf8(), std::move(kept), m_runs));
    } catch (const std::exception& error) {
        // No thread to be had: tried again at the next look.
        qCWarning(lcSearchIndex) << "no comparison with the file:" << error.what();
        m_failedVersion = m_dataVersion;
        return;
    }
    m_comparedVersion = m_dataVersion;
    m_compared = std::move(compared);
    for (const Compared& each : m_compared)
        m_tables[each.table].compared = true;
}

bool SearchIndex::takeComparison(bool wait) {
    if (!m_comparison.isRunning() || (!wait && !m_comparison.hasEnded()))
        return true;
    FileComparison::Outcome outcome = m_comparison.take();
    QSet<QString> changedTables;
    for (Compared& each : std::exchange(m_compared, {})) {
        Table& table = m_tables[each.table];
        std::unordered_set<std::int64_t> writtenSince = std::exchange(table.writtenWhileCompared, {});
        table.compared = false;
        // Read whole since, or to be: what was found is of rows no longer kept.
        if (!outcome.finished || !table.loaded || table.readAgain || table.generation != each.generation)
            continue;
        const auto found =
            std::find_if(outcome.tables.begin(), outcome.tables.end(),
                         [&](const FileComparison::Found& f) { return f.table == each.table; });
        if (found == outcome.tables.end())
            continue;
        if (found->whole) {
            // The file's rows, as the comparison read them: the rows this connection wrote or
            // read since before it began are read again, as it may have read them before they
            // were written or committed.
            Table fresh;
            fresh.loaded = true;
            fresh.generation = table.generation + 1;
            fresh.left.assign(found->whole->size(), false);
            fresh.rows = std::move(found->whole);
            fresh.written = std::move(writtenSince);
            fresh.written.insert(each.idsThen.begin(), each.idsThen.end());
            fresh.written.insert(table.written.begin(), table.written.end());
            if (fresh.written.size() > changedRowLimit) {
                fresh.readAgain = true;
                fresh.written.clear();
            }
            table = std::move(fresh);
            changedTables.insert(QString::fromLatin1(catalogueTables[each.table]));
        } else if (!found->differing.empty()) {
            table.written.insert(found->differing.begin(), found->differing.end());
            changedTables.insert(QString::fromLatin1(catalogueTables[each.table]));
        }
        table.comparedAt = m_comparedVersion;
    }
    if (!outcome.finished)
        m_failedVersion = m_comparedVersion;
    // The file may have been written again meanwhile.
    if (const std::int64_t version = dataVersionNow(); version >= 0)
        m_dataVersion = version;
    compareInBackground(false);
    if (!changedTables.isEmpty() && m_caughtUp) {
        try {
            m_caughtUp(changedTables);
        } catch (const std::exception& error) {
            // Told from the event loop: a listener's failure is its own to tell.
            qCWarning(lcSearchIndex) << "telling the search caught up failed:" << error.what();
        }
    }
    return outcome.finished;
}

void SearchIndex::comparisonEnded() noexcept {
    try {
        takeComparison(false);
    } catch (const std::exception& error) {
        // Told from the event loop, where nobody catches: the kept rows stay as they were.
        qCWarning(lcSearchIndex) << "taking in the comparison with the file failed:" << error.what();
    }
}

void SearchIndex::followOtherWriters() {
    const std::int64_t version = dataVersionNow();
    if (version < 0)
        return;
    m_dataVersion = version;
    compareInBackground(true);
}

bool SearchIndex::catchUp() {
    while (true) {
        const std::int64_t version = dataVersionNow();
        if (version < 0)
            return false;
        m_dataVersion = version;
        if (!m_comparison.isRunning()) {
            compareInBackground(true);
            if (!m_comparison.isRunning())
                return std::none_of(m_tables.begin(), m_tables.end(),
                                    [this](const Table& table) { return isBehind(table); });
        }
        // Taken here; its end, told later from the event loop, finds nothing left to take.
        if (!takeComparison(true))
            return false;
    }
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
    const CatalogueRows& rows = *table.rows;
    const CatalogueRows& changed = *table.changed;
    const NameMatch first(firstPattern.toStdString());
    const NameMatch second(secondPattern.toStdString());
    const auto wanted = static_cast<std::size_t>(limit);
    const std::vector<std::size_t> old =
        rows.firstMatches(first, second, wanted, table.leftCount ? &table.left : nullptr);
    const std::vector<std::size_t> fresh = changed.firstMatches(first, second, wanted, nullptr);
    // Both lists are in name order: merged as one.
    std::size_t a = 0;
    std::size_t b = 0;
    while (static_cast<std::size_t>(foods.size()) < wanted && (a < old.size() || b < fresh.size())) {
        const bool takeOld =
            b == fresh.size() ||
            (a < old.size() && CatalogueRow::compare(rows.row(old[a]), changed.row(fresh[b])) <= 0);
        foods.append(takeOld ? rows.row(old[a++]).food() : changed.row(fresh[b++]).food());
    }
    return foods;
}

std::size_t SearchIndex::keptBytes() const {
    std::size_t bytes = 0;
    for (const Table& table : m_tables)
        bytes += table.rows->bytes() + table.changed->bytes() + table.left.capacity() / 8;
    return bytes;
}

void SearchIndex::load() {
    for (std::size_t table = 0; table < catalogueTables.size(); ++table)
        current(table);
}
