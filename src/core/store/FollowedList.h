#pragma once

#include "Connection.h"
#include "ListEdit.h"
#include "NameOrder.h"
#include "PlainRows.h"
#include "RowMap.h"
#include "SqlAccess.h"
#include "WrittenRows.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Every row of a header table (name2, name4) in the order of "ORDER BY name", kept for a list that
// shows them all, and brought up to date from what changed rather than read again: the rows the
// program's connection wrote are read by id and put in their places, each step told (ListEdit),
// so that a view moves only those rows. The table is read whole at first, after another program
// wrote (a restore too), after many rows changed or once a transaction it was read in is over
// (WrittenRows), and what differs from the rows kept is told the same way, or as new rows when
// that is many steps.
// Names compare as SQLite compares texts (NameOrder), equal names by id. A row of values of other
// kinds than its columns' (which SQLite orders by kind first) makes the list SQLite's own order,
// read whole at every change, which also tells what is damaged. Lives no longer than its
// connection.
template <typename Record>
class FollowedList {
public:
    struct Reading {
        const char* table;
        // The columns the plain reading takes, the id first.
        const char* columns;
        // The row as the record's rules read it, when its values are of their columns' kinds.
        std::function<std::optional<Record>(const PlainRows&)> plain;
        // Any row, damaged values told.
        std::function<Record(const RowMap&)> general;
        std::function<std::int64_t(const Record&)> id;
        std::function<const QString&(const Record&)> name;
    };

    // Throws what the connection throws.
    FollowedList(Connection& db, Reading reading)
        : m_db(db), m_reading(std::move(reading)), m_written(db, m_reading.table) {}
    FollowedList(const FollowedList&) = delete;
    FollowedList& operator=(const FollowedList&) = delete;

    // Brings the rows up to date with the file; throws what the file throws, the rows kept as they
    // were.
    ListUpdate update();
    const QList<Record>& rows() const { return m_rows; }

    // Every row of the table once, in the list's order.
    static QList<Record> readAll(Connection& db, const Reading& reading, bool* general = nullptr);

private:
    bool comesBefore(const Record& a, const Record& b) const {
        const QString& nameA = m_reading.name(a);
        const QString& nameB = m_reading.name(b);
        if (nameA != nameB)
            return NameOrder::before(nameA, nameB);
        return m_reading.id(a) < m_reading.id(b);
    }
    ListUpdate readWhole();
    // Nothing when a row read is not plain: the table is then read whole.
    std::optional<ListUpdate> readWritten(const std::vector<std::int64_t>& ids);
    QList<ListEdit> differences(const QList<Record>& before, const QList<Record>& after) const;

    Connection& m_db;
    Reading m_reading;
    WrittenRows m_written;
    QList<Record> m_rows;
    bool m_read = false;
    // The rows are in SQLite's own order (a damaged row): read whole at every change.
    bool m_general = false;
};

template <typename Record>
QList<Record> FollowedList<Record>::readAll(Connection& db, const Reading& reading, bool* general) {
    if (general)
        *general = false;
    // In the table's order, which needs no sorting, and ordered by name in memory.
    PlainRows rows(
        db, (std::string("SELECT ") + reading.columns + " FROM " + reading.table + " ORDER BY id").c_str());
    std::vector<Record> read;
    while (rows.next()) {
        std::optional<Record> row = reading.plain(rows);
        if (!row) {
            if (general)
                *general = true;
            QList<Record> ordered;
            for (const RowMap& each :
                 Sql::query(db, QString::fromLatin1(reading.table), {}, {}, QStringLiteral("name, id")))
                ordered.append(reading.general(each));
            return ordered;
        }
        read.push_back(std::move(*row));
    }
    // Sorted by the names' code units, with no call between: thousands of names compared some
    // fifteen times each. Read in id order, equal names stay in it.
    struct Key {
        const QChar* name;
        qsizetype size;
        int at;
    };
    std::vector<Key> keys;
    keys.reserve(read.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        const QString& name = reading.name(read[i]);
        keys.push_back({name.constData(), name.size(), static_cast<int>(i)});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        const int order = NameOrder::compare(QStringView(a.name, a.size), QStringView(b.name, b.size));
        return order != 0 ? order < 0 : a.at < b.at;
    });
    QList<Record> ordered;
    ordered.reserve(static_cast<qsizetype>(read.size()));
    for (const Key& key : keys)
        ordered.append(std::move(read[static_cast<std::size_t>(key.at)]));
    return ordered;
}

template <typename Record>
ListUpdate FollowedList<Record>::update() {
    const bool whole = m_written.wholeDue();
    if (!m_read || whole)
        return readWhole();
    const std::vector<std::int64_t> ids = m_written.due();
    if (ids.empty())
        return {};
    if (m_general)
        return readWhole();
    if (std::optional<ListUpdate> update = readWritten(ids))
        return *update;
    return readWhole();
}

template <typename Record>
ListUpdate FollowedList<Record>::readWhole() {
    bool general = false;
    QList<Record> rows = readAll(m_db, m_reading, &general);
    ListUpdate update;
    if (!m_read || m_general || general)
        update.anew = true;
    else
        update.edits = differences(m_rows, rows);
    // Many steps cost a view more than showing the rows anew.
    if (static_cast<std::size_t>(update.edits.size()) > WrittenRows::rowLimit) {
        update.edits.clear();
        update.anew = true;
    }
    m_rows = std::move(rows);
    m_general = general;
    m_read = true;
    m_written.readWhole();
    return update;
}

template <typename Record>
std::optional<ListUpdate> FollowedList<Record>::readWritten(const std::vector<std::int64_t>& ids) {
    // Read first, so that a failure half-way leaves everything as it was.
    PlainRows byId(
        m_db,
        (std::string("SELECT ") + m_reading.columns + " FROM " + m_reading.table + " WHERE id = ?").c_str());
    std::vector<std::optional<Record>> read;
    read.reserve(ids.size());
    for (const std::int64_t id : ids) {
        byId.restartWith(id);
        if (!byId.next()) {
            read.emplace_back();
            continue;
        }
        std::optional<Record> row = m_reading.plain(byId);
        if (!row)
            return std::nullopt;
        read.push_back(std::move(row));
    }
    m_written.readRows(ids);

    // Where the rows stood, in one pass over the list.
    std::vector<int> stood(ids.size(), -1);
    for (int row = 0; row < m_rows.size(); ++row) {
        const auto at = std::lower_bound(ids.begin(), ids.end(), m_reading.id(m_rows.at(row)));
        if (at != ids.end() && *at == m_reading.id(m_rows.at(row)))
            stood[static_cast<std::size_t>(at - ids.begin())] = row;
    }
    // A row whose name stayed keeps its place; the others leave theirs, from the last one up so
    // that the places above stay, and come in where their names go, in name order, so that each
    // comes in at its place in the list as it ends; then the rows changed in place.
    std::vector<int> leaving;
    std::vector<std::size_t> coming;
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int row = stood[i];
        if (row >= 0 && read[i] && m_reading.name(*read[i]) == m_reading.name(m_rows.at(row))) {
            if (!(*read[i] == m_rows.at(row)))
                changed.push_back(i);
            continue;
        }
        if (row >= 0)
            leaving.push_back(row);
        if (read[i])
            coming.push_back(i);
    }
    const auto byName = [this](const Record& a, const Record& b) { return comesBefore(a, b); };
    ListUpdate update;
    std::sort(leaving.begin(), leaving.end(), std::greater<>());
    for (const int row : leaving) {
        m_rows.removeAt(row);
        update.edits.append({ListEdit::Kind::Removed, row});
    }
    std::sort(coming.begin(), coming.end(),
              [&](std::size_t a, std::size_t b) { return byName(*read[a], *read[b]); });
    for (const std::size_t i : coming) {
        const int row = static_cast<int>(std::lower_bound(m_rows.cbegin(), m_rows.cend(), *read[i], byName) -
                                         m_rows.cbegin());
        m_rows.insert(row, std::move(*read[i]));
        update.edits.append({ListEdit::Kind::Inserted, row});
    }
    for (const std::size_t i : changed) {
        const int row = static_cast<int>(std::lower_bound(m_rows.cbegin(), m_rows.cend(), *read[i], byName) -
                                         m_rows.cbegin());
        m_rows[row] = std::move(*read[i]);
        update.edits.append({ListEdit::Kind::Changed, row});
    }
    return update;
}

// Both lists in order: walked side by side, a row of the same id and name on both is the same row.
template <typename Record>
QList<ListEdit> FollowedList<Record>::differences(const QList<Record>& before,
                                                  const QList<Record>& after) const {
    QList<ListEdit> edits;
    qsizetype old = 0;
    qsizetype fresh = 0;
    int row = 0; // in the list as the edits so far leave it
    while (old < before.size() || fresh < after.size()) {
        if (fresh == after.size() || (old < before.size() && comesBefore(before.at(old), after.at(fresh)))) {
            edits.append({ListEdit::Kind::Removed, row});
            ++old;
            continue;
        }
        if (old == before.size() || comesBefore(after.at(fresh), before.at(old))) {
            edits.append({ListEdit::Kind::Inserted, row});
            ++fresh;
            ++row;
            continue;
        }
        if (!(before.at(old) == after.at(fresh)))
            edits.append({ListEdit::Kind::Changed, row});
        ++old;
        ++fresh;
        ++row;
    }
    return edits;
}
