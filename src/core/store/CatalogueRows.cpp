/*
 * Keeps many catalogue rows in a few long buffers instead of one object per row, with the same
 * index i for a row in each of them. append() stores a name twice: folded in m_forms, which
 * firstMatches() searches in one sweep, and as read in m_texts, from which row() gives views back.
 * Those views last only while m_texts is not changed. finish() belongs after the last append(): it
 * trims the buffers and builds the id index that rowOf() looks in, which later rows would not be
 * part of.
 */
#include "CatalogueRows.h"

#include "NameFolding.h"
#include "NameMatch.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Two bits hold the four kinds, 0 to 3. The values fill bits 0 to 7 and the blob flag is bit 8:
// four numbers under a text name give 1 + 4 + 16 + 64 = 85, under a blob name 341.
constexpr int kindBits = 2;
constexpr std::uint16_t blobName = 1u << (kindBits * CatalogueRow::valueCount);

} // namespace

void CatalogueRows::append(const CatalogueRow& row) {
    NameFolding::appendFolded(row.searchedName(), m_forms);
    // The zero byte keeps a searched piece that has none itself from matching across two names.
    // The start pushed next is both the end of this form and the beginning of the following one:
    // forms of 3 and 5 bytes give the starts 0, 4, 10.
    m_forms.push_back('\0');
    m_formStarts.push_back(m_forms.size());

    // The name and then the value texts go into one run; only the value sizes are noted, as the
    // name is what remains of the run.
    m_texts.append(row.name);
    std::uint16_t kinds = row.nameIsBlob ? blobName : 0;
    std::array<std::size_t, CatalogueRow::valueCount> textSizes{};
    bool hasTexts = false;
    for (int i = 0; i < CatalogueRow::valueCount; ++i) {
        kinds |= static_cast<std::uint16_t>(static_cast<unsigned>(row.kinds[i]) << (kindBits * i));
        if (row.kinds[i] == CatalogueRow::Kind::Text || row.kinds[i] == CatalogueRow::Kind::Blob) {
            m_texts.append(row.texts[i]);
            textSizes[i] = row.texts[i].size();
            hasTexts = true;
        }
    }
    // m_ids.size() is this row's index only until the id is pushed below, so the order of these
    // steps matters. Rows without value texts take no entry.
    if (hasTexts)
        m_valueTextSizes.emplace(m_ids.size(), textSizes);
    m_textStarts.push_back(m_texts.size());
    m_ids.push_back(row.id);
    m_numbers.push_back(row.numbers);
    m_kinds.push_back(kinds);
}

CatalogueRow CatalogueRows::row(std::size_t i) const {
    CatalogueRow row;
    row.texts = {};
    row.id = m_ids[i];
    row.numbers = m_numbers[i];
    row.nameIsBlob = (m_kinds[i] & blobName) != 0;
    for (int k = 0; k < CatalogueRow::valueCount; ++k)
        row.kinds[k] = static_cast<CatalogueRow::Kind>((m_kinds[i] >> (kindBits * k)) & 3u);
    const std::string_view texts =
        std::string_view(m_texts).substr(m_textStarts[i], m_textStarts[i + 1] - m_textStarts[i]);
    // In a run of 12 bytes with value sizes 0, 3, 0, 2 the name has 7 bytes, the second value
    // starts at 7 and the fourth at 10.
    std::size_t nameSize = texts.size();
    if (const auto sizes = m_valueTextSizes.find(i); sizes != m_valueTextSizes.end()) {
        for (const std::size_t size : sizes->second)
            nameSize -= size;
        std::size_t at = nameSize;
        for (int k = 0; k < CatalogueRow::valueCount; ++k) {
            row.texts[k] = texts.substr(at, sizes->second[k]);
            at += sizes->second[k];
        }
    }
    row.name = texts.substr(0, nameSize);
    return row;
}

// Gives the answer of row(i) == row, but tries the cheap fields first and mostly avoids building
// the row.
bool CatalogueRows::holds(std::size_t i, const CatalogueRow& row) const {
    if (m_ids[i] != row.id || m_numbers[i] != row.numbers)
        return false;
    std::uint16_t kinds = row.nameIsBlob ? blobName : 0;
    for (int k = 0; k < CatalogueRow::valueCount; ++k)
        kinds |= static_cast<std::uint16_t>(static_cast<unsigned>(row.kinds[k]) << (kindBits * k));
    if (kinds != m_kinds[i])
        return false;
    // Past this check neither side has value texts, so the whole run is the name.
    if (m_valueTextSizes.contains(i) || row.texts != std::array<std::string_view, CatalogueRow::valueCount>{})
        return this->row(i) == row;
    const std::string_view name =
        std::string_view(m_texts).substr(m_textStarts[i], m_textStarts[i + 1] - m_textStarts[i]);
    return name == row.name;
}

// Reserves room only and copies no rows, so that filling a store of similar size does not keep
// moving its buffers. The id index is left to finish().
void CatalogueRows::reserveLike(const CatalogueRows& other) {
    m_forms.reserve(other.m_forms.size());
    m_formStarts.reserve(other.m_formStarts.size());
    m_texts.reserve(other.m_texts.size());
    m_textStarts.reserve(other.m_textStarts.size());
    m_ids.reserve(other.m_ids.size());
    m_numbers.reserve(other.m_numbers.size());
    m_kinds.reserve(other.m_kinds.size());
}

std::string_view CatalogueRows::form(std::size_t i) const {
    // The last 1 taken off is the closing zero byte.
    return std::string_view(m_forms).substr(m_formStarts[i], m_formStarts[i + 1] - m_formStarts[i] - 1);
}

// Returns the indexes, in stored order, of at most `limit` rows whose folded names match both
// patterns. Rows marked true in `left` are passed over; it needs an element for every row.
std::vector<std::size_t> CatalogueRows::firstMatches(const NameMatch& first, const NameMatch& second,
                                                     std::size_t limit, const std::vector<bool>* left) const {
    std::vector<std::size_t> rows;
    if (limit == 0)
        return rows;
    // True tells the loops to stop because the limit is reached; a row passed over gives false.
    const auto take = [&](std::size_t row) {
        if (left && (*left)[row])
            return false;
        const std::string_view name = form(row);
        if (first.matches(name) && second.matches(name))
            rows.push_back(row);
        return rows.size() >= limit;
    };

    // Every matching name holds the longer fixed piece of the two patterns: one pass of memmem over
    // all names finds the rows worth matching.
    const std::string* piece = first.longestPiece();
    if (const std::string* other = second.longestPiece(); !piece || (other && other->size() > piece->size()))
        piece = other;
    // Without a fixed piece there is nothing to search for, so each name is matched in turn.
    if (!piece || piece->empty()) {
        for (std::size_t row = 0; row < size(); ++row) {
            if (take(row))
                break;
        }
        return rows;
    }
    const char* const begin = m_forms.data();
    const std::size_t bytes = m_forms.size();
    std::size_t from = 0;
    while (from < bytes) {
        const void* hit = ::memmem(begin + from, bytes - from, piece->data(), piece->size());
        if (!hit)
            break;
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
        // The first start beyond the hit belongs to the next row. With starts 0, 4, 10 a hit at 5
        // finds the 10 at index 2, so the row is 1.
        const auto next = std::upper_bound(m_formStarts.begin(), m_formStarts.end(), offset);
        const auto row = static_cast<std::size_t>(next - m_formStarts.begin()) - 1;
        if (take(row))
            break;
        // Goes on at the next name, so a name holding the piece twice is tried once.
        from = m_formStarts[row + 1];
    }
    return rows;
}

void CatalogueRows::finish() {
    m_forms.shrink_to_fit();
    m_formStarts.shrink_to_fit();
    m_texts.shrink_to_fit();
    m_textStarts.shrink_to_fit();
    m_ids.shrink_to_fit();
    m_numbers.shrink_to_fit();
    m_kinds.shrink_to_fit();
    m_rowById.clear();
    m_sortedIds.clear();
    if (m_ids.empty())
        return;
    const auto [low, high] = std::minmax_element(m_ids.begin(), m_ids.end());
    // Unsigned: a span wider than int64 does not wrap.
    const auto span = static_cast<std::uint64_t>(*high) - static_cast<std::uint64_t>(*low);
    // Ids lying close together get a table indexed by id, others a sorted list. For 1000 rows the
    // bound is 3024: ids 1 to 3000 take the table, ids 1 to 5000 the list. The table keeps row + 1
    // in 32 bits, with 0 for an id that has no row, hence the bound on the number of rows.
    if (span < 2 * m_ids.size() + 1024 && m_ids.size() < std::numeric_limits<std::uint32_t>::max()) {
        m_firstId = *low;
        m_rowById.assign(span + 1, 0);
        for (std::size_t row = 0; row < m_ids.size(); ++row)
            m_rowById[static_cast<std::size_t>(m_ids[row] - m_firstId)] = static_cast<std::uint32_t>(row + 1);
        return;
    }
    m_sortedIds.reserve(m_ids.size());
    for (std::size_t row = 0; row < m_ids.size(); ++row)
        m_sortedIds.emplace_back(m_ids[row], row);
    std::sort(m_sortedIds.begin(), m_sortedIds.end());
}

// finish() fills at most one of the two indexes; with both empty, every id is reported as absent.
std::optional<std::size_t> CatalogueRows::rowOf(std::int64_t id) const {
    if (!m_rowById.empty()) {
        if (id < m_firstId)
            return std::nullopt;
        // Smaller ids are already turned away, so the unsigned difference is the true distance
        // even where a signed one would overflow.
        const auto at = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_firstId);
        if (at >= m_rowById.size() || m_rowById[at] == 0)
            return std::nullopt;
        return m_rowById[at] - 1;
    }
    // Row 0 is the lowest possible second half of the pair, so the search cannot land behind an
    // entry with this id.
    const auto found =
        std::lower_bound(m_sortedIds.begin(), m_sortedIds.end(), std::pair(id, std::size_t(0)));
    if (found == m_sortedIds.end() || found->first != id)
        return std::nullopt;
    return found->second;
}

// Counts reserved capacity, not just what is used. Entries of m_valueTextSizes are taken at a flat
// 64 bytes, so the sum is an estimate.
std::size_t CatalogueRows::bytes() const {
    const auto of = [](const auto& v) { return v.capacity() * sizeof(v[0]); };
    return of(m_forms) + of(m_formStarts) + of(m_texts) + of(m_textStarts) + of(m_ids) + of(m_numbers) +
           of(m_kinds) + of(m_rowById) + of(m_sortedIds) + m_valueTextSizes.size() * 64;
}
