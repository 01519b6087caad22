#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// The order of "ORDER BY name" kept in memory for a list read again at every change of one of its
// rows. Each reading gives the rows in id order (a table's own order, which needs no sorting);
// the rows whose name did not change keep their places of the last list, and only the others are
// sorted and merged in. Names compare as SQLite compares texts, by their code points (their UTF-8
// bytes); equal names come in id order.
namespace NameOrder {

// Whether `a` comes before `b` as SQLite orders texts.
bool before(QStringView a, QStringView b);

} // namespace NameOrder

template <typename Record>
class NameOrdered {
public:
    using IdOf = std::function<std::int64_t(const Record&)>;
    using NameOf = std::function<const QString&(const Record&)>;

    NameOrdered(IdOf idOf, NameOf nameOf) : m_idOf(std::move(idOf)), m_nameOf(std::move(nameOf)) {}

    // A new reading: its rows are then added in increasing id order.
    void start() {
        m_rows.clear();
        m_keptAt.clear();
        m_join = 0;
    }
    // The record the last list held for `id`, if any.
    const Record* last(std::int64_t id) {
        while (m_join < m_positions.size() && m_positions[m_join].first < id)
            ++m_join;
        if (m_join < m_positions.size() && m_positions[m_join].first == id)
            return &m_last.at(m_positions[m_join].second);
        return nullptr;
    }
    // The next row; `last`: what last() gave for its id.
    void add(Record record, const Record* last) {
        const bool kept = last && m_nameOf(*last) == m_nameOf(record);
        m_keptAt.push_back(kept ? static_cast<int>(last - m_last.constData()) : -1);
        m_rows.push_back(std::move(record));
    }
    // The rows in name order, kept for the next reading.
    QList<Record> finish();
    // The next reading sorts its rows anew.
    void forget() {
        m_last.clear();
        m_positions.clear();
    }
    // A whole reading of `rows` (id first, in id order), each row read by `plain(rows, last)`. At
    // the first row it cannot read (values of other kinds, which SQLite orders by kind first) the
    // list is `general()` instead: SQLite's own order, by the general reading, which also tells
    // what is damaged.
    template <typename Rows, typename Plain, typename General>
    QList<Record> readAll(Rows& rows, Plain plain, General general) {
        start();
        while (rows.next()) {
            const Record* kept = rows.isInteger(0) ? last(rows.integer(0)) : nullptr;
            std::optional<Record> read = plain(rows, kept);
            if (!read) {
                forget();
                return general();
            }
            add(std::move(*read), kept);
        }
        return finish();
    }

private:
    bool comesBefore(int a, int b) const {
        const QString& nameA = m_nameOf(m_rows[static_cast<size_t>(a)]);
        const QString& nameB = m_nameOf(m_rows[static_cast<size_t>(b)]);
        if (nameA != nameB)
            return NameOrder::before(nameA, nameB);
        return m_idOf(m_rows[static_cast<size_t>(a)]) < m_idOf(m_rows[static_cast<size_t>(b)]);
    }

    IdOf m_idOf;
    NameOf m_nameOf;
    // The last list in name order, and (id, position in it) in id order.
    QList<Record> m_last;
    std::vector<std::pair<std::int64_t, int>> m_positions;
    // This reading's rows in id order, and where a row whose name stayed stood in the last list.
    std::vector<Record> m_rows;
    std::vector<int> m_keptAt;
    size_t m_join = 0;
};

template <typename Record>
QList<Record> NameOrdered<Record>::finish() {
    const int count = static_cast<int>(m_rows.size());
    // The rows that stayed, in their order of the last list: already in name order.
    std::vector<int> byLast(static_cast<size_t>(m_last.size()), -1);
    std::vector<int> others;
    for (int row = 0; row < count; ++row) {
        const int at = m_keptAt[static_cast<size_t>(row)];
        if (at >= 0)
            byLast[static_cast<size_t>(at)] = row;
        else
            others.push_back(row);
    }
    std::vector<int> kept;
    kept.reserve(static_cast<size_t>(count));
    for (const int row : byLast) {
        if (row >= 0)
            kept.push_back(row);
    }
    // The new and renamed ones sorted, and merged in.
    std::sort(others.begin(), others.end(), [this](int a, int b) { return comesBefore(a, b); });
    std::vector<int> order(static_cast<size_t>(count));
    std::merge(kept.begin(), kept.end(), others.begin(), others.end(), order.begin(),
               [this](int a, int b) { return comesBefore(a, b); });

    QList<Record> ordered;
    ordered.reserve(count);
    std::vector<int> positionOf(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int row = order[static_cast<size_t>(i)];
        positionOf[static_cast<size_t>(row)] = i;
        ordered.append(std::move(m_rows[static_cast<size_t>(row)]));
    }
    m_positions.clear();
    m_positions.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        m_positions.emplace_back(m_idOf(ordered.at(positionOf[static_cast<size_t>(row)])),
                                 positionOf[static_cast<size_t>(row)]);
    m_last = ordered;
    m_rows.clear();
    m_keptAt.clear();
    return ordered;
}
