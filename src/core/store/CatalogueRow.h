#pragma once

#include "Food.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3_stmt;

// One row of a catalogue table (name4, food2, food) as a search keeps and shows it: its id, its
// name as far as a search reads it, and the four values per 100 g, each with SQLite's kind of
// value. The texts are views: into a statement's current row, or into what keeps the row.
struct CatalogueRow {
    enum class Kind : std::uint8_t { Null, Number, Text, Blob };
    static constexpr int valueCount = 4; // prote, fat, carb, calo

    std::int64_t id = 0;
    std::string_view name;
    bool nameIsBlob = false;
    std::array<Kind, valueCount> kinds{};
    std::array<double, valueCount> numbers{};
    std::array<std::string_view, valueCount> texts{}; // of the values that are Text or Blob

    // The columns a search reads, for read().
    static const char* selectColumns();
    // The row a statement stands on, whose columns are selectColumns(), its name held to one
    // character more than a name may have (a longer one is told as cut when shown). `utf8`: the
    // file keeps its texts in UTF-8, so they are read in place. A row without a name (NULL) gives
    // false: it matches no search (NULL LIKE anything is not true).
    static bool read(sqlite3_stmt* statement, bool utf8, CatalogueRow& row);

    // The part of the name a search compares: at most NameCap::longest characters.
    std::string_view searchedName() const;
    // Shown as is: a text name no longer than a name may be and four numbers within AmountLimit.
    // Any other row is shown through Food::fromRow, which tells its damage.
    bool isPlain() const;
    // The food the row shows, with the row's id.
    Food food() const;

    // The order of "ORDER BY name, prote, fat, carb, calo, id" with SQLite's rules: NULL, then
    // numbers, then texts, then blobs; texts and blobs by their bytes.
    static int compare(const CatalogueRow& a, const CatalogueRow& b);
    // Every value the same, of the same kind.
    bool operator==(const CatalogueRow& other) const;
};
