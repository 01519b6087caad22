#pragma once

#include "TableChanges.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class Connection;

// Which rows of one table must be read again for a list that keeps them all (FollowedList): those
// the program's own connection wrote since, as SQLite names them (TableChanges), or the table
// whole when another connection wrote to the file (PRAGMA data_version, which does not say what),
// the table was made anew or altered, more rows were written than reading them one by one is
// worth, or nothing was read yet. What was read while a transaction was open is read whole again
// after it. Lives no longer than its connection.
class WrittenRows final : public TableChanges::RowWatch {
public:
    // Rows read by id before the table is read whole instead.
    static constexpr std::size_t rowLimit = 64;

    WrittenRows(Connection& db, std::string table);
    ~WrittenRows() override;
    WrittenRows(const WrittenRows&) = delete;
    WrittenRows& operator=(const WrittenRows&) = delete;

    // Whether the table is to be read whole; asks the file whether another connection wrote.
    bool wholeDue();
    // The rows to read again by id, in increasing order (when not whole).
    std::vector<std::int64_t> due() const;
    // The table was read whole, or the rows `ids` by id: they are as the file holds them now.
    void readWhole();
    void readRows(const std::vector<std::int64_t>& ids);

    bool follows(std::string_view table) const override { return table == m_table; }
    void rowWritten(std::string_view table, std::int64_t rowid) override;
    void tableRewritten(std::string_view table) override;
    void rolledBack() override;

private:
    bool inTransaction() const;

    Connection& m_db;
    std::string m_table;
    bool m_whole = true;
    std::int64_t m_dataVersion = -1;
    std::unordered_set<std::int64_t> m_written;
};
