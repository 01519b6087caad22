#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

// One database row as column name → value, in column order. A null QVariant is SQL NULL;
// a key that is not present reads as null too.
class RowMap {
public:
    RowMap() = default;
    RowMap(std::initializer_list<std::pair<QString, QVariant>> columns) : m_columns(columns) {}

    void insert(const QString& key, const QVariant& value);
    // Adds a column the row does not have yet, without looking for it: a query's rows, whose
    // column names are known to differ.
    void append(const QString& key, QVariant value) { m_columns.emplace_back(key, std::move(value)); }
    void reserve(int columns) { m_columns.reserve(static_cast<size_t>(columns)); }
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;

    const std::vector<std::pair<QString, QVariant>>& columns() const { return m_columns; }
    int size() const { return static_cast<int>(m_columns.size()); }

private:
    std::vector<std::pair<QString, QVariant>> m_columns;
};
