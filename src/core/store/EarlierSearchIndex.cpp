#include "EarlierSearchIndex.h"

#include <QLoggingCategory>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <string>
#include <vector>

Q_LOGGING_CATEGORY(lcEarlierSearchIndex, "pelmora.database")

namespace EarlierSearchIndex {

namespace {

const char* const indexedTables[] = {"name4", "food2", "food"};

// One object of the earlier index: its type and name in sqlite_master and every statement an
// earlier version made it with, as SQLite keeps the statement.
struct Made {
    const char* type;
    std::string name;
    std::vector<std::string> statements;
};

std::vector<Made> madeFor(const std::string& t) {
    const std::string i = t + "_search";
    const std::string refill = " INSERT INTO " + i + " (rowid, folded) VALUES (new.id, upper(new.name)); END";
    const std::string onInsert =
        "CREATE TRIGGER " + i + "_insert AFTER INSERT ON " + t + " BEGIN DELETE FROM " + i;
    // The triggers before the table: the table goes only when no trigger left names it.
    return {
        {"trigger",
         i + "_insert",
         {onInsert + " WHERE rowid = new.id;" + refill,
          // Later, the delete first asked the index's own table of texts.
          onInsert + " WHERE rowid IN (SELECT id FROM " + i + "_content WHERE id = new.id);" + refill}},
        {"trigger",
         i + "_delete",
         {"CREATE TRIGGER " + i + "_delete AFTER DELETE ON " + t + " BEGIN DELETE FROM " + i +
          " WHERE rowid = old.id; END"}},
        {"trigger",
         i + "_update",
         {"CREATE TRIGGER " + i + "_update AFTER UPDATE OF id, name ON " + t + " BEGIN DELETE FROM " + i +
          " WHERE rowid IN (old.id, new.id);" + refill}},
        {"table",
         i,
         {"CREATE VIRTUAL TABLE " + i +
          " USING fts5(folded, tokenize = 'trigram case_sensitive 1', detail = none, columnsize = 0)"}},
    };
}

// The stored statement of the object of that type and name; empty when there is none.
std::string storedStatement(SQLite::Database& db, const char* type, const std::string& name) {
    SQLite::Statement query(db, "SELECT sql FROM sqlite_master WHERE type = ? AND name = ?");
    query.bind(1, type);
    query.bind(2, name);
    return query.executeStep() ? query.getColumn(0).getString() : std::string();
}

bool isEarlierVersions(SQLite::Database& db, const Made& made) {
    const std::string stored = storedStatement(db, made.type, made.name);
    for (const std::string& statement : made.statements) {
        if (stored == statement)
            return true;
    }
    return false;
}

// A trigger left in the file (another program's) that names the table: dropping the table would
// make every write it runs on fail.
bool namedByATrigger(SQLite::Database& db, const std::string& table) {
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND instr(sql, ?) > 0");
    query.bind(1, table);
    return query.executeStep();
}

bool anyLeft(SQLite::Database& db) {
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE name IN ('name4_search', 'food2_search', "
                                "'food_search', 'name4_search_insert', 'name4_search_delete', "
                                "'name4_search_update', 'food2_search_insert', 'food2_search_delete', "
                                "'food2_search_update', 'food_search_insert', 'food_search_delete', "
                                "'food_search_update')");
    return query.executeStep();
}

} // namespace

void drop(SQLite::Database& db) {
    try {
        if (!anyLeft(db))
            return;
        SQLite::Transaction transaction(db);
        int dropped = 0;
        for (const char* table : indexedTables) {
            for (const Made& made : madeFor(table)) {
                if (!isEarlierVersions(db, made)) {
                    if (!storedStatement(db, made.type, made.name).empty())
                        qCDebug(lcEarlierSearchIndex)
                            << "another program's" << made.type << made.name.c_str() << "stays";
                    continue;
                }
                const bool isTable = std::string(made.type) == "table";
                if (isTable && namedByATrigger(db, made.name)) {
                    qCDebug(lcEarlierSearchIndex) << made.name.c_str() << "stays: a trigger names it";
                    continue;
                }
                // Names come from the fixed list above, never from the file.
                db.exec(std::string(isTable ? "DROP TABLE \"" : "DROP TRIGGER \"") + made.name + "\"");
                ++dropped;
            }
        }
        transaction.commit();
        if (dropped > 0)
            qCDebug(lcEarlierSearchIndex)
                << "dropped" << dropped << "pieces of the search index an earlier version kept in the file";
    } catch (const std::exception& error) {
        qCDebug(lcEarlierSearchIndex) << "the earlier search index stays:" << error.what();
    }
}

} // namespace EarlierSearchIndex
