#pragma once

#include "CatalogueRows.h"
#include "NameOrderScan.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

// The rows a search keeps of the catalogue tables, compared with the file's through a read-only
// connection of its own, on whatever thread runs it: for each table the ids of the rows found on
// one side only (new, changed or gone), to be read again by id, or, when more of them differ than
// are read one by one, the table's rows read whole. The file is walked in name order beside the
// kept rows, which are in that order too, so both are read one after another (looking each row up
// by id would wait on memory a row).
class FileComparison {
public:
    // What a table kept when the comparison was made: the rows read whole, which of them were
    // written since (their rows now in `changed`), and the rows read since. Shared and never
    // changed: the table goes on with rows of its own meanwhile.
    struct Kept {
        std::size_t table = 0; // the keeper's number for it
        std::string name;
        std::shared_ptr<const CatalogueRows> rows;
        std::vector<bool> left;
        std::shared_ptr<const CatalogueRows> changed;
        // More rows differing than this, and the table is read whole instead.
        std::size_t differingLimit = 0;
    };
    struct Found {
        std::size_t table = 0;
        std::vector<std::int64_t> differing;
        std::shared_ptr<const CatalogueRows> whole; // the rows read whole, when so many differed
    };
    struct Outcome {
        bool finished = false; // false: stopped, or the file could not be read
        std::vector<Found> tables;
    };

    // `utf8`: the file keeps its texts in UTF-8.
    FileComparison(std::string path, bool utf8, std::vector<Kept> tables, NameOrderScan::Runs runs);

    // Compares every table; `stopAsked` is asked between the steps of each statement and while
    // a lock is waited for. A lock another program holds is waited for a few seconds at most.
    Outcome run(const std::function<bool()>& stopAsked) const;

    // The ids of the rows found on one side only, or none when more than `kept.differingLimit`
    // differ.
    static std::optional<std::vector<std::int64_t>> differing(NameOrderScan& file, const Kept& kept);

private:
    std::shared_ptr<const CatalogueRows> readWhole(SQLite::Database& db, const Kept& kept) const;

    std::string m_path;
    bool m_utf8;
    std::vector<Kept> m_tables;
    NameOrderScan::Runs m_runs;
};
