#pragma once

#include "CatalogueRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class NameMatch;

// Catalogue rows one after another in the order they were added (name order, as a search reads
// them), packed for a search to walk: the names in folded form (NameFolding) in one run of bytes,
// each ended by a zero byte, so that one memmem pass over them all finds the rows worth matching;
// beside them what each row shows. About 60 bytes a row besides its two names.
class CatalogueRows {
public:
    std::size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }

    // Copies `row` in at the end, its name folded.
    void append(const CatalogueRow& row);
    // A view of row `i`, valid while this is not changed.
    CatalogueRow row(std::size_t i) const;
    std::int64_t id(std::size_t i) const { return m_ids[i]; }
    // Whether row `i` is `row`, value for value (CatalogueRow::operator==), without making a view.
    bool holds(std::size_t i, const CatalogueRow& row) const;
    // Room for rows like those of `other`, whose size this will about have.
    void reserveLike(const CatalogueRows& other);

    // The first `limit` rows in order whose folded name matches both patterns, leaving out the
    // rows `left` marks (when given).
    std::vector<std::size_t> firstMatches(const NameMatch& first, const NameMatch& second, std::size_t limit,
                                          const std::vector<bool>* left) const;

    // Done adding: gives back the room grown beyond the rows and makes rowOf() find them.
    void finish();
    std::optional<std::size_t> rowOf(std::int64_t id) const;
    // The memory the rows take.
    std::size_t bytes() const;

private:
    std::string_view form(std::size_t i) const;

    std::string m_forms;
    std::vector<std::size_t> m_formStarts{0}; // where each row's form begins; one more at the end
    // Each row's name, then the texts of its values that are texts or blobs (rare: a damaged row).
    std::string m_texts;
    std::vector<std::size_t> m_textStarts{0};
    std::unordered_map<std::size_t, std::array<std::size_t, CatalogueRow::valueCount>> m_valueTextSizes;
    std::vector<std::int64_t> m_ids;
    std::vector<std::array<double, CatalogueRow::valueCount>> m_numbers;
    std::vector<std::uint16_t> m_kinds; // two bits a value, then one for a blob name

    // Row by id: a table by id where ids lie close together (as SQLite gives them), else sorted.
    std::int64_t m_firstId = 0;
    std::vector<std::uint32_t> m_rowById; // row + 1, 0 for none
    std::vector<std::pair<std::int64_t, std::size_t>> m_sortedIds;
};
