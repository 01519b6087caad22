#include "SearchIndex.h"

#include "NameFolding.h"
#include "NameMatch.h"
#include "SqlAccess.h"
#include "core/app/NameCap.h"

#include <QStringList>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace {

std::int64_t dataVersion(SQLite::Database& db) {
    SQLite::Statement query(db, "PRAGMA data_version");
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Whether the file keeps its texts in UTF-8: they are then read in place, without the copy that
// gives a text its terminating zero.
bool keepsUtf8(SQLite::Database& db) {
    SQLite::Statement query(db, "PRAGMA encoding");
    return query.executeStep() && std::strcmp(query.getColumn(0).getText(), "UTF-8") == 0;
}

} // namespace

// Forgets every table's names when the file changed since they were read.
void SearchIndex::dropChanged() {
    const std::int64_t version = dataVersion(m_db);
    const std::int64_t changes = sqlite3_total_changes64(m_db.getHandle());
    if (version == m_dataVersion && changes == m_changes)
        return;
    for (TableForms& table : m_tables)
        table.loaded = false;
    m_dataVersion = version;
    m_changes = changes;
}

void SearchIndex::read(const char* table, TableForms& into) {
    TableForms made;
    const bool utf8 = keepsUtf8(m_db);
    // The order of the name index, as "order by name" reads it. Names are searched as far as they
    // are read: a name of millions of characters written by another program costs no more.
    SQLite::Statement rows(m_db, "SELECT id, substr(name, 1, " + std::to_string(NameCap::longest) +
                                     ") FROM " + table + " ORDER BY name, prote, fat, carb, calo, id");
    made.starts.push_back(0);
    while (rows.executeStep()) {
        const SQLite::Column name = rows.getColumn(1);
        if (name.isNull())
            continue; // NULL LIKE anything is not true
        const char* text = utf8 ? static_cast<const char*>(name.getBlob()) : name.getText();
        NameFolding::appendFolded(std::string_view(text, static_cast<std::size_t>(name.getBytes())),
                                  made.forms);
        made.forms.push_back('\0');
        made.starts.push_back(made.forms.size());
        made.ids.push_back(rows.getColumn(0).getInt64());
    }
    made.loaded = true;
    into = std::move(made);
}

SearchIndex::TableForms& SearchIndex::current(std::size_t table) {
    dropChanged();
    TableForms& names = m_tables[table];
    if (!names.loaded)
        read(catalogueTables[table], names);
    return names;
}

QList<std::int64_t> SearchIndex::firstMatches(const QString& table, const QString& firstPattern,
                                              const QString& secondPattern, int limit) {
    const auto found = std::find_if(catalogueTables.begin(), catalogueTables.end(),
                                    [&](const char* name) { return table == QLatin1String(name); });
    if (found == catalogueTables.end())
        throw std::invalid_argument("no search names for table " + table.toStdString());
    const TableForms& names = current(static_cast<std::size_t>(found - catalogueTables.begin()));
    const NameMatch first(firstPattern.toStdString());
    const NameMatch second(secondPattern.toStdString());
    QList<std::int64_t> ids;
    const std::size_t rowCount = names.ids.size();
    const auto take = [&](std::size_t row) {
        const std::string_view form = names.form(row);
        if (first.matches(form) && second.matches(form))
            ids.append(names.ids[row]);
        return ids.size() >= limit;
    };
    if (limit <= 0)
        return ids;

    // Every matching name holds the longer fixed piece of the two patterns: one pass of memmem over
    // all names finds the rows worth matching.
    const std::string* piece = first.longestPiece();
    if (const std::string* other = second.longestPiece(); !piece || (other && other->size() > piece->size()))
        piece = other;
    if (!piece || piece->empty()) {
        for (std::size_t row = 0; row < rowCount; ++row) {
            if (take(row))
                break;
        }
        return ids;
    }
    const char* const begin = names.forms.data();
    const std::size_t size = names.forms.size();
    std::size_t from = 0;
    while (from < size) {
        const void* hit = ::memmem(begin + from, size - from, piece->data(), piece->size());
        if (!hit)
            break;
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(hit) - begin);
        const auto next = std::upper_bound(names.starts.begin(), names.starts.end(), offset);
        const auto row = static_cast<std::size_t>(next - names.starts.begin()) - 1;
        if (take(row))
            break;
        from = names.starts[row + 1];
    }
    return ids;
}

QList<RowMap> SearchIndex::rowsInOrder(const QString& select, const QList<std::int64_t>& ids) {
    if (ids.isEmpty())
        return {};
    QStringList list;
    for (const std::int64_t id : ids)
        list << QString::number(id);
    const QString key = QStringLiteral("rowKey");
    std::map<std::int64_t, RowMap> byId;
    for (RowMap& row : Sql::rawQuery(m_db, select + u'(' + list.join(u',') + u')')) {
        const std::int64_t id = row.value(key).toLongLong();
        byId.emplace(id, std::move(row));
    }
    QList<RowMap> rows;
    rows.reserve(ids.size());
    for (const std::int64_t id : ids) {
        const auto found = byId.find(id);
        if (found != byId.end())
            rows.append(std::move(found->second));
    }
    return rows;
}

void SearchIndex::load() {
    for (std::size_t table = 0; table < catalogueTables.size(); ++table)
        current(table);
}
