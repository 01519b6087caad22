#pragma once

#include "BackgroundComparison.h"
#include "CatalogueRows.h"
#include "Food.h"
#include "NameOrderScan.h"
#include "TableChanges.h"

#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
// A table is read whole on first use. Then it follows what changed: the rows this connection
// wrote, as SQLite names them (TableChanges), are read again by id on the next search. When
// another connection wrote (PRAGMA data_version, which does not say what), the kept rows are
// compared with the file's on a thread of their own (BackgroundComparison), and the rows that
// differ are read again once it has ended; searches meanwhile answer from what is kept, and
// whoever listens is told when what they find changed. Rows taken since the table was read wait
// beside it in order, and are merged into each search's answer; when there are too many, the
// table is read whole again.
class SearchIndex final : public TableChanges::RowWatch {
public:
    // Rows kept beside a table before it is read again whole.
    static constexpr std::size_t changedRowLimit = 4096;
    using CaughtUpListener = std::function<void(const QSet<QString>& tables)>;

    explicit SearchIndex(Connection& db);
    ~SearchIndex() override;
    SearchIndex(const SearchIndex&) = delete;
    SearchIndex& operator=(const SearchIndex&) = delete;

    // The first `limit` rows of `table` (one of the catalogue tables) in name order whose name
    // matches both LIKE patterns (NameMatch), as foods with their row ids. A row without a name
    // matches nothing, as in SQL. Never waits for a lock, nor for another connection's writes to
    // be compared: what is kept answers. Throws when the table was never read and cannot be now.
    QList<Food> firstMatches(const QString& table, const QString& firstPattern, const QString& secondPattern,
                             int limit);

    // Reads the tables now (after the first frame, so that the first search is quick).
    void load();
    // Keeps nothing: every table is read afresh on its next use (the file's pages were replaced).
    void forget();
    // The memory the kept rows take.
    std::size_t keptBytes() const;

    // Whether another connection wrote to the file since the kept rows were compared with it: if
    // so, a comparison begins (or one that failed, on a lock held too long, begins again). Throws
    // nothing.
    void followOtherWriters();
    // Waits until the kept rows hold every write another connection made to the file before the
    // call, so that the next search finds what the file holds. False when a comparison failed
    // (the file locked or unreadable): the kept rows stay as they were.
    bool catchUp();
    // Told on this connection's thread when another connection's writes were taken in and
    // changed the rows of `tables`: what a search finds there may differ from before.
    void setCaughtUpListener(CaughtUpListener listener) { m_caughtUp = std::move(listener); }
    // How comparisons read the file (tests make runs short and write between them).
    void setComparisonRuns(NameOrderScan::Runs runs) { m_runs = std::move(runs); }

    bool follows(std::string_view table) const override { return tableIndex(table) >= 0; }
    void rowWritten(std::string_view table, std::int64_t rowid) override;
    void tableRewritten(std::string_view table) override;
    void rolledBack() override;

private:
    struct Table {
        bool loaded = false;
        bool readAgain = false; // whole, on next use
        // The file's PRAGMA data_version as of which the rows hold other connections' writes.
        std::int64_t comparedAt = -1;
        // Counts the reads whole: what a comparison found in rows since replaced is dropped.
        std::uint64_t generation = 0;
        std::unordered_set<std::int64_t> written; // by this connection since, to be read by id
        std::shared_ptr<const CatalogueRows> rows = std::make_shared<const CatalogueRows>(); // as read whole
        std::vector<bool> left; // rows of `rows` written since: their rows now are in `changed`
        std::size_t leftCount = 0;
        std::shared_ptr<const CatalogueRows> changed = std::make_shared<const CatalogueRows>(); // read since
        // Taken while a transaction of this connection was open: a rollback takes them back.
        std::unordered_set<std::int64_t> takenInTransaction;
        bool readInTransaction = false;
        // Compared with the file now; the rows this connection writes meanwhile.
        bool compared = false;
        std::unordered_set<std::int64_t> writtenWhileCompared;
    };
    // A table being compared, as it was when the comparison began.
    struct Compared {
        std::size_t table = 0;
        std::uint64_t generation = 0;
        std::vector<std::int64_t> idsThen; // waiting to be read then, or read since the read whole
    };

    static constexpr std::array<const char*, 3> catalogueTables = {"name4", "food2", "food"};
    static int tableIndex(std::string_view table);

    // Brings the table up to date with this connection's writes, as far as the file lets it
    // without waiting, and begins a comparison when another connection wrote.
    Table& current(std::size_t table);
    void readWhole(std::size_t table);
    void readWritten(std::size_t table);
    void noteTaken(Table& table, const std::vector<std::int64_t>& ids);
    bool keepsUtf8();
    // -1 when the file cannot be read now.
    std::int64_t dataVersionNow() noexcept;
    bool isBehind(const Table& table) const;
    // Begins comparing the tables behind `m_dataVersion`, unless a comparison runs, or one
    // failed at this version and `retry` is false.
    void compareInBackground(bool retry);
    // Takes in what the comparison found once it has ended, or, with `wait`, waits for its end.
    // False when it failed.
    bool takeComparison(bool wait);
    // takeComparison, from the event loop once the comparison has ended.
    void comparisonEnded() noexcept;

    Connection& m_db;
    std::int64_t m_dataVersion = -1;
    std::optional<bool> m_utf8;
    std::array<Table, catalogueTables.size()> m_tables;
    NameOrderScan::Runs m_runs;
    std::vector<Compared> m_compared;
    std::int64_t m_comparedVersion = -1;
    std::int64_t m_failedVersion = -1;
    CaughtUpListener m_caughtUp;
    BackgroundComparison m_comparison{[this] { comparisonEnded(); }};
};
