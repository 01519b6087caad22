#include "SearchIndex.h"

#include "SqlAccess.h"
#include "SqlFunctions.h"
#include "core/app/NameCap.h"

#include <QStringList>

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace SearchIndex {

namespace {

constexpr std::array<const char*, 3> catalogueTables = {"name4", "food2", "food"};

std::size_t tableIndex(const QString& table) {
    for (std::size_t i = 0; i < catalogueTables.size(); ++i) {
        if (table == QLatin1String(catalogueTables[i]))
            return i;
    }
    throw std::invalid_argument("no search names for table " + table.toStdString());
}

// One table's names in search form, one after another, each ended by a zero byte, in name order.
struct TableForms {
    bool loaded = false;
    std::string forms;
    std::vector<std::size_t> starts; // where each row's form begins; one more at the end
    std::vector<std::int64_t> ids;

    std::string_view form(std::size_t row) const {
        return std::string_view(forms).substr(starts[row], starts[row + 1] - starts[row] - 1);
    }
};

struct ConnectionForms {
    std::int64_t dataVersion = -1;
    std::int64_t changes = -1;
    std::array<TableForms, catalogueTables.size()> tables;
};

std::mutex formsRegistryMutex;
std::map<sqlite3*, std::unique_ptr<ConnectionForms>>& formsRegistry() {
    static std::map<sqlite3*, std::unique_ptr<ConnectionForms>> kept;
    return kept;
}

// A function of no use but its end: SQLite destroys it when the connection closes, and the
// names kept for that connection go with it (another connection may later get the same address).
void unusedFunction(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_null(context);
}
void connectionClosed(void* handle) {
    const std::lock_guard lock(formsRegistryMutex);
    formsRegistry().erase(static_cast<sqlite3*>(handle));
}

ConnectionForms& formsOf(SQLite::Database& db) {
    sqlite3* handle = db.getHandle();
    {
        const std::lock_guard lock(formsRegistryMutex);
        const auto found = formsRegistry().find(handle);
        if (found != formsRegistry().end())
            return *found->second;
        formsRegistry().emplace(handle, std::make_unique<ConnectionForms>());
    }
    const int status = sqlite3_create_function_v2(handle, "pelmora_search_names", 0, SQLITE_UTF8, handle,
                                                  unusedFunction, nullptr, nullptr, connectionClosed);
    if (status != SQLITE_OK) {
        connectionClosed(handle);
        throw SQLite::Exception(handle, status);
    }
    const std::lock_guard lock(formsRegistryMutex);
    return *formsRegistry().at(handle);
}

std::int64_t dataVersion(SQLite::Database& db) {
    SQLite::Statement query(db, "PRAGMA data_version");
    query.executeStep();
    return query.getColumn(0).getInt64();
}

// Forgets every table's names when the file changed since they were read.
void dropChanged(SQLite::Database& db, ConnectionForms& kept) {
    const std::int64_t version = dataVersion(db);
    const std::int64_t changes = sqlite3_total_changes64(db.getHandle());
    if (version == kept.dataVersion && changes == kept.changes)
        return;
    for (TableForms& table : kept.tables)
        table.loaded = false;
    kept.dataVersion = version;
    kept.changes = changes;
}

void read(SQLite::Database& db, const char* table, TableForms& into) {
    TableForms made;
    // The order of the name index, as "order by name" reads it. Names are searched as far as they
    // are read: a name of millions of characters written by another program costs no more.
    SQLite::Statement rows(db, "SELECT id, upper(substr(name, 1, " + std::to_string(NameCap::longest) +
                                   ")) FROM " + table + " ORDER BY name, prote, fat, carb, calo, id");
    made.starts.push_back(0);
    while (rows.executeStep()) {
        const SQLite::Column form = rows.getColumn(1);
        if (form.isNull())
            continue; // NULL LIKE anything is not true
        made.forms.append(static_cast<const char*>(form.getBlob()),
                          static_cast<std::size_t>(form.getBytes()));
        made.forms.push_back('\0');
        made.starts.push_back(made.forms.size());
        made.ids.push_back(rows.getColumn(0).getInt64());
    }
    made.loaded = true;
    into = std::move(made);
}

TableForms& current(SQLite::Database& db, std::size_t index) {
    ConnectionForms& kept = formsOf(db);
    dropChanged(db, kept);
    TableForms& table = kept.tables[index];
    if (!table.loaded)
        read(db, catalogueTables[index], table);
    return table;
}

} // namespace

QList<std::int64_t> firstMatches(SQLite::Database& db, const QString& table, const QString& firstPattern,
                                 const QString& secondPattern, int limit) {
    const TableForms& names = current(db, tableIndex(table));
    const SqlFunctions::LikeMatcher first(firstPattern.toStdString());
    const SqlFunctions::LikeMatcher second(secondPattern.toStdString());
    QList<std::int64_t> ids;
    const std::size_t rowCount = names.ids.size();
    const auto take = [&](std::size_t row) {
        const std::string_view form = names.form(row);
        if (first.matches(form, true) && second.matches(form, true))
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

QList<RowMap> rowsInOrder(SQLite::Database& db, const QString& select, const QList<std::int64_t>& ids) {
    if (ids.isEmpty())
        return {};
    QStringList list;
    for (const std::int64_t id : ids)
        list << QString::number(id);
    const QString key = QStringLiteral("rowKey");
    std::map<std::int64_t, RowMap> byId;
    for (RowMap& row : Sql::rawQuery(db, select + u'(' + list.join(u',') + u')')) {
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

void load(SQLite::Database& db) {
    for (std::size_t i = 0; i < catalogueTables.size(); ++i)
        current(db, i);
}

void forget(SQLite::Database& db) {
    const std::lock_guard lock(formsRegistryMutex);
    const auto found = formsRegistry().find(db.getHandle());
    if (found == formsRegistry().end())
        return;
    for (TableForms& table : found->second->tables)
        table.loaded = false;
}

} // namespace SearchIndex
