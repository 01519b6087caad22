/*
 * Looks columns up by a linear search over the pairs, comparing names exactly.
 */
#include "RowMap.h"

// An existing column keeps its position and gets the new value; RationStore::createRation relies
// on this to blank the id.
void RowMap::insert(const QString& key, const QVariant& value) {
    for (auto& column : m_columns) {
        if (column.first == key) {
            column.second = value;
            return;
        }
    }
    m_columns.emplace_back(key, value);
}

QVariant RowMap::value(const QString& key) const {
    for (const auto& column : m_columns) {
        if (column.first == key)
            return column.second;
    }
    return {};
}

bool RowMap::contains(const QString& key) const {
    for (const auto& column : m_columns) {
        if (column.first == key)
            return true;
    }
    return false;
}
