#pragma once

#include "RowMap.h"
#include "ValueRanges.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>

// Typed reads of one row of `table` into a record. A null value gives the record's fallback (or
// stays absent). A value that does not read as its column's kind (a text or a null where a number
// is required, an infinite or absurd number) reads as 0, one outside its column's range
// (ValueRanges) as 0 or the nearest meal slot, and a name longer than NameCap::longest is cut;
// report() then tells DamagedValues which row it was.
class RecordRow {
public:
    RecordRow(const RowMap& row, QString table);

    std::optional<std::int64_t> optionalInteger(const QString& key);
    std::int64_t integer(const QString& key, std::int64_t whenNull);
    double number(const QString& key, double whenNull);
    // A null value is damage too: the nutrients of a food.
    double requiredNumber(const QString& key);
    QString text(const QString& key, const QString& whenNull) const;
    // text(), held to NameCap::longest.
    QString name(const QString& key, const QString& whenNull);

    bool damaged() const {
        return !m_unreadable.isEmpty() || !m_outside.isEmpty() || !m_nearest.isEmpty() || m_nameCut;
    }
    // Tells the damage found, if any: the table and the row's key columns tell the row apart,
    // `place` names it for the user ("«Гречка» за 05.03.2024").
    void report(const QString& place) const;

    // "«name»", the name shortened for a message.
    static QString quoted(const QString& name);
    // "05.03.2024" for a day number.
    static QString date(std::int64_t day);

private:
    void unreadable(const QString& key);
    // `value` as its column's range lets it stand, or what it reads as in its place.
    double ranged(const QString& key, double value);

    const RowMap& m_row;
    QString m_table;
    std::span<const ValueRanges::ColumnRange> m_ranges;
    QStringList m_unreadable;
    QStringList m_outside; // read as 0
    QStringList m_nearest; // read as the nearest value of the range, with it
    bool m_nameCut = false;
};
