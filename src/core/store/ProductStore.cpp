/*
 * Reads and writes the two product tables, picking the table by name at each call. Searches and
 * the short list are answered from the connection's search index, while the other calls go to the
 * database as SQL. In the writes the id decides: a null id makes a new row, and a set one replaces
 * the row that has it. The bulk insert goes round the row maps: it filters the entries, binds them
 * to statements of many rows and commits in groups, so a failure loses only the group under way.
 */
#include "ProductStore.h"

#include "BulkWriteJournal.h"
#include "DatabaseFile.h"
#include "SearchIndex.h"
#include "SqlAccess.h"
#include "TableChanges.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

QString ProductStore::tableName(Table table) {
    return table == Table::Own ? QStringLiteral("food2") : QStringLiteral("food");
}

QList<Food> ProductStore::find(int scope, const ProductSearch::Words& words) {
    return ProductSearch::find(m_file.connection().searchIndex(), scope, words);
}

QList<Food> ProductStore::listProducts(Table table, const ProductSearch::Words& words) {
    // The rows kept in memory answer, as they do for the search: the same rows, and no scan of the
    // table on each keystroke.
    return m_file.connection().searchIndex().firstMatches(
        tableName(table), QStringLiteral("%") + words.first + QStringLiteral("%"),
        QStringLiteral("%") + words.second + QStringLiteral("%"), listLimit);
}

QList<Food> ProductStore::loadProducts(Table table) {
    QList<Food> foods;
    for (const RowMap& row :
         Sql::query(m_file.connection(), tableName(table), {}, {}, QStringLiteral("name")))
        foods.append(Food::fromRow(row));
    return foods;
}

std::int64_t ProductStore::saveProduct(Table table, const Food& food) {
    return Sql::insert(m_file.connection(), tableName(table), food.toRow(), Sql::Conflict::Replace);
}

void ProductStore::deleteProduct(Table table, std::int64_t id) {
    Sql::remove(m_file.connection(), tableName(table), QStringLiteral("id = ?"),
                {QVariant::fromValue<qint64>(id)});
}

void ProductStore::insertProducts(Table table, const QList<Food>& foods) {
    // One transaction around the loop: an insert that throws takes the earlier ones back with it.
    Sql::transaction(m_file.connection(), [&] {
        for (const Food& food : foods) {
            RowMap row = food.toRow();
            row.insert(QStringLiteral("id"), QVariant()); // a new row
            Sql::insert(m_file.connection(), tableName(table), row, Sql::Conflict::Replace);
        }
    });
}

// With an old id, the new row gets the highest id plus one. If the table holds ids up to 7 and
// product 7 is edited, max(id) is 7, the new row becomes 8 and row 7 goes. Without an old id, the
// null id leaves the choice to SQLite.
std::int64_t ProductStore::replaceProduct(Table table, std::optional<std::int64_t> oldId, const Food& food) {
    std::int64_t id = 0;
    Connection& db = m_file.connection();
    Sql::transaction(db, [&] {
        RowMap row = food.toRow();
        row.insert(QStringLiteral("id"), QVariant());
        if (oldId) {
            // A new id on every save: SQLite would give the deleted row's id again when it was
            // the highest.
            const QList<RowMap> top =
                Sql::rawQuery(db, QStringLiteral("SELECT max(id) AS top FROM ") + tableName(table));
            row.insert(QStringLiteral("id"), QVariant::fromValue<qint64>(
                                                 top.first().value(QStringLiteral("top")).toLongLong() + 1));
            // The delete must follow the read of max(id): done before it, editing the highest row
            // 7 would find 6 and hand out 7 again. It uses the same connection, so it belongs to
            // this transaction.
            deleteProduct(table, *oldId);
        }
        id = Sql::insert(db, tableName(table), row, Sql::Conflict::Replace);
    });
    return id;
}

int ProductStore::countNamed(Table table, const QString& name) {
    const QList<RowMap> rows = Sql::rawQuery(m_file.connection(),
                                             QStringLiteral("SELECT COUNT(*) as TOTAL FROM ") +
                                                 tableName(table) + QStringLiteral(" where name = ?"),
                                             {name});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("TOTAL")).toInt();
}

bool ProductStore::copyProduct(Table table, const Food& product, const QString& name) {
    if (countNamed(table, name) > 0)
        return false;
    Food copy = product;
    copy.name = name;
    RowMap row = copy.toRow();
    // The copy must not carry the original's id: the insert below ignores conflicts, so a taken id
    // would drop the copy without an error.
    row.insert(QStringLiteral("id"), QVariant());
    Sql::insert(m_file.connection(), tableName(table), row, Sql::Conflict::Ignore);
    return true;
}

int ProductStore::deleteAllProducts(Table table) {
    return Sql::remove(m_file.connection(), tableName(table));
}

namespace {

// A blank name would make a product nobody can find or tell apart.
bool makesProduct(const Eat& entry) {
    // productCount() and the bulk insert both use this test, so the count told beforehand agrees
    // with the total of the insert.
    return !entry.name.trimmed().isEmpty();
}

} // namespace

int ProductStore::productCount(const QList<Eat>& entries) {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), makesProduct));
}

ProductStore::ChunkedInsert ProductStore::insertProductsInChunks(Table table, const QList<Eat>& entries,
                                                                 const Progress& progress) {
    // Pointers into the caller's list, to spare copying the entries; they are used only during
    // this call, while `entries` stands unchanged.
    QList<const Eat*> products;
    products.reserve(entries.size());
    for (const Eat& entry : entries) {
        if (makesProduct(entry))
            products.append(&entry);
    }
    ChunkedInsert result;
    result.total = static_cast<int>(products.size());

    Connection& db = m_file.connection();
    // One notice when every group is in, not one a group.
    const TableChanges::Hold held(db.changes());
    const BulkWriteJournal journal(db);
    // Builds a statement with one group of values per row. The id is a literal NULL, so each row
    // is new, which leaves five parameters a row: 500 rows bind 2500, a number that has to stay
    // within SQLite's limit on parameters.
    const auto insertOf = [&](int rows) {
        QString sql = QStringLiteral("INSERT OR REPLACE INTO ") + tableName(table) +
                      QStringLiteral(" (id,name,prote,fat,carb,calo) VALUES ");
        for (int row = 0; row < rows; ++row)
            sql += row ? QStringLiteral(",(NULL,?,?,?,?,?)") : QStringLiteral("(NULL,?,?,?,?,?)");
        return std::make_unique<SQLite::Statement>(db, sql.toStdString());
    };
    // Prepared once: preparing anew for each row would cost more than the insert. Many rows a
    // statement: each statement's fixed cost is paid once for hundreds of rows.
    const std::unique_ptr<SQLite::Statement> full = insertOf(rowsPerStatement);
    std::unique_ptr<SQLite::Statement> shorter;       // for the last rows, fewer than a statement's
    std::vector<std::string> names(rowsPerStatement); // the bound names live until exec()
    // Each pass is one transaction. With 4700 products the passes cover 0 to 2000, 2000 to 4000
    // and 4000 to 4700; the last one runs one statement of 500 rows and one of 200.
    for (int start = 0; start < result.total; start += chunkSize) {
        const int end = std::min(start + chunkSize, result.total);
        SQLite::Statement* insert = nullptr;
        try {
            // Declared inside the try, so that an exception destroys it, and thereby rolls the
            // group back, before the handler runs.
            SQLite::Transaction transaction(db);
            for (int first = start; first < end; first += rowsPerStatement) {
                const int rows = std::min(rowsPerStatement, end - first);
                // chunkSize is a multiple of rowsPerStatement, so only the last statement of the
                // last group can be shorter. Changing either constant may make shorter statements,
                // and their preparation, recur in every group.
                if (rows == rowsPerStatement) {
                    insert = full.get();
                } else {
                    shorter = insertOf(rows);
                    insert = shorter.get();
                }
                for (int row = 0; row < rows; ++row) {
                    const Eat& entry = *products.at(first + row);
                    // SQLite numbers parameters from 1, and each row takes five: row 0 binds 1 to
                    // 5, row 2 has column 10 and binds 11 to 15.
                    const int column = 5 * row;
                    names[row] = entry.name.toStdString();
                    // The statement keeps a pointer to this string, so names[row] must not change
                    // before exec().
                    insert->bindNoCopy(column + 1, names[row]);
                    insert->bind(column + 2, entry.prote);
                    insert->bind(column + 3, entry.fat);
                    insert->bind(column + 4, entry.carb);
                    insert->bind(column + 5, entry.calo);
                }
                insert->exec();
                // A statement that has run must be reset before new values can be bound to it.
                insert->reset();
            }
            transaction.commit();
        } catch (const std::exception& error) {
            // The pointer is still null when the transaction itself could not begin. tryReset() is
            // used because it does not throw, where reset() would raise the statement's error
            // again.
            if (insert)
                insert->tryReset();
            result.error = QString::fromUtf8(error.what());
            return result;
        }
        // Set only after the commit, so on an error it still counts the groups that stay: if the
        // second group fails, it is 2000.
        result.added = end;
        if (progress)
            progress(result.added, result.total);
    }
    return result;
}
