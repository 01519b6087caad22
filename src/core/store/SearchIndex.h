#pragma once

#include "RowMap.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

// The names of the catalogue tables (name4, food2, food) of one connection in folded form
// (NameFolding: every letter upper case, Ё as Е), kept in memory in the order of "order by name".
// A search walks them instead of asking the file, which holds nothing but the user's tables: a
// stored index would be stored behaviour that other programs writing the file do not share.
// Lives as long as its connection (see Connection).
//
// A table's names are read on first use and read again when the file changed since: a write
// through this connection (its change count) or through any other (PRAGMA data_version).
class SearchIndex {
public:
    explicit SearchIndex(SQLite::Database& db) : m_db(db) {}
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    // The ids of the first `limit` rows of `table` (one of the catalogue tables) in name order
    // whose name matches both LIKE patterns (NameMatch). A row without a name matches nothing, as
    // in SQL.
    QList<std::int64_t> firstMatches(const QString& table, const QString& firstPattern,
                                     const QString& secondPattern, int limit);

    // The rows of `select` for `ids`, in the order of `ids`. `select` ends with "where id in "
    // and gives each row's id as "rowKey" as well.
    QList<RowMap> rowsInOrder(const QString& select, const QList<std::int64_t>& ids);

    // Reads the tables' names now (after the first frame, so that the first search is quick).
    void load();

private:
    // One table's names in folded form, one after another, each ended by a zero byte, in name
    // order.
    struct TableForms {
        bool loaded = false;
        std::string forms;
        std::vector<std::size_t> starts; // where each row's form begins; one more at the end
        std::vector<std::int64_t> ids;

        std::string_view form(std::size_t row) const {
            return std::string_view(forms).substr(starts[row], starts[row + 1] - starts[row] - 1);
        }
    };

    static constexpr std::array<const char*, 3> catalogueTables = {"name4", "food2", "food"};

    TableForms& current(std::size_t table);
    void dropChanged();
    void read(const char* table, TableForms& into);

    SQLite::Database& m_db;
    std::int64_t m_dataVersion = -1;
    std::int64_t m_changes = -1;
    std::array<TableForms, catalogueTables.size()> m_tables;
};
