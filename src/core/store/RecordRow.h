#pragma once

#include "RowMap.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Typed reads of one row's values into a record. A null value gives the record's fallback (or
// stays absent). A value that does not read as its column's kind (a text or a null where a number
// is required, an infinite or absurd number) reads as 0, and a name longer than NameCap::longest
// is cut; report() then tells DamagedValues which row it was.
class RecordRow {
public:
    explicit RecordRow(const RowMap& row) : m_row(row) {}

    std::optional<std::int64_t> optionalInteger(const QString& key);
    std::int64_t integer(const QString& key, std::int64_t whenNull);
    double number(const QString& key, double whenNull);
    // A null value is damage too: the nutrients of a food.
    double requiredNumber(const QString& key);
    QString text(const QString& key, const QString& whenNull) const;
    // text(), held to NameCap::longest.
    QString name(const QString& key, const QString& whenNull);

    bool damaged() const { return !m_unreadable.isEmpty() || m_nameCut; }
    // Tells the damage found, if any: `table` and the row's key columns tell the row apart,
    // `place` names it for the user ("«Гречка» за 05.03.2024").
    void report(const QString& table, const QString& place) const;

    // "«name»", the name shortened for a message.
    static QString quoted(const QString& name);
    // "05.03.2024" for a day number.
    static QString date(std::int64_t day);

private:
    void unreadable(const QString& key);

    const RowMap& m_row;
    QStringList m_unreadable;
    bool m_nameCut = false;
};
