#pragma once

#include "Eat.h"

#include <QList>
#include <QString>

#include <cstdint>

class Connection;
class DatabaseFile;

// The statements every entry table (eat, eat2, eat4) shares. An entry's owner is its `day`: the
// day number, the ration id or the recipe id.
class EntryTable {
public:
    EntryTable(DatabaseFile& file, QString table) : m_file(file), m_table(std::move(table)) {}

    const QString& name() const { return m_table; }

    // The owner's entries ordered by slot and name.
    QList<Eat> load(std::int64_t owner) const;
    // INSERT OR REPLACE: an entry with an id replaces that row, one without gets a new row.
    void save(const Eat& entry);
    void remove(std::int64_t id);
    // Returns the number of entries removed.
    int removeOwned(std::int64_t owner);
    // Each entry as a new row of `owner`, in order (ids are not kept). The caller runs it in its
    // transaction.
    void insertAll(std::int64_t owner, const QList<Eat>& entries);

private:
    Connection& db() const;

    DatabaseFile& m_file;
    QString m_table;
};
