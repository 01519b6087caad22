#pragma once

#include "CatalogueRows.h"
#include "Food.h"
#include "TableChanges.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

class Connection;

// The rows of the catalogue tables (name4, food2, food) of one connection as a search shows them,
// their names in folded form (NameFolding: every letter upper case, Ё as Е), kept in memory in
// the order of "order by name". A search walks them instead of asking the file, which holds
// nothing but the user's tables (a stored index would be stored behaviour that other programs
// writing the file do not share), and so it answers also while another program holds the file
// locked. Lives as long as its connection (see Connection).
//
// A table is read whole on first use. Then it follows what changed, read when next searched:
// the rows this connection wrote, as SQLite names them (TableChanges), are read again by id; when
// another connection wrote (PRAGMA data_version, which does not say what), every row is compared
// with the file and those that differ are taken. Rows taken since the table was read wait beside
// it in order, and are merged into each search's answer; when there are too many, the table is
// read whole again.
class SearchIndex final : public TableChanges::RowWatch {
public:
    // Rows kept beside a table before it is read again whole.
    static constexpr std::size_t changedRowLimit = 4096;

    explicit SearchIndex(Connection& db) : m_db(db) {}
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    // The first `limit` rows of `table` (one of the catalogue tables) in name order whose name
    // matches both LIKE patterns (NameMatch), as foods with their row ids. A row without a name
    // matches nothing, as in SQL. Never waits for a lock: with the file locked by another program,
    // what is kept answers. Throws when the table was never read and cannot be now.
    QList<Food> firstMatches(const QString& table, const QString& firstPattern, const QString& secondPattern,
                             int limit);

    // Reads the tables now (after the first frame, so that the first search is quick).
    void load();
    // Keeps nothing: every table is read afresh on its next use (the file's pages were replaced).
    void forget();
    // The memory the kept rows take.
    std::size_t keptBytes() const;

    bool follows(std::string_view table) const override { return tableIndex(table) >= 0; }
    void rowWritten(std::string_view table, std::int64_t rowid) override;
    void tableRewritten(std::string_view table) override;
    void rolledBack() override;

private:
    struct Table {
        bool loaded = false;
        bool readAgain = false;                   // whole, on next use
        bool compare = false;                     // with the file: another connection wrote
        std::unordered_set<std::int64_t> written; // by this connection since, to be read by id
        CatalogueRows rows;                       // as read whole
        std::vector<bool> left; // rows of `rows` written since: their rows now are in `changed`
        std::size_t leftCount = 0;
        CatalogueRows changed; // rows read since, in name order
        // Taken while a transaction of this connection was open: a rollback takes them back.
        std::unordered_set<std::int64_t> takenInTransaction;
        bool readInTransaction = false;
    };

    static constexpr std::array<const char*, 3> catalogueTables = {"name4", "food2", "food"};
    static int tableIndex(std::string_view table);

    // Brings the table up to date as far as the file lets it without waiting.
    Table& current(std::size_t table);
    void readWhole(std::size_t table);
    void compareWithFile(std::size_t table);
    void readWritten(std::size_t table);
    void noteTaken(Table& table, const std::vector<std::int64_t>& ids);
    bool keepsUtf8();

    Connection& m_db;
    std::int64_t m_dataVersion = -1;
    std::array<Table, catalogueTables.size()> m_tables;
};
