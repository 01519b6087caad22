#pragma once

#include "Eat.h"
#include "Food.h"
#include "core/catalogue/ProductSearch.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class DatabaseFile;

// The catalogue: base products (food) and the user's own products (food2).
class ProductStore {
public:
    enum class Table { Base, Own };

    // Rows of one transaction of a bulk insert.
    static constexpr int chunkSize = 2000;
    // Rows of one insert statement of a bulk insert.
    static constexpr int rowsPerStatement = 500;
    // Rows of the products list.
    static constexpr int listLimit = 100;

    explicit ProductStore(DatabaseFile& file) : m_file(file) {}

    static Table tableOf(bool general) { return general ? Table::Base : Table::Own; }
    static QString tableName(Table table);

    // The product search of the catalogue page (ProductSearch::find on this database).
    QList<Food> find(int scope, const ProductSearch::Words& words);
    // The products list: names containing both words (an empty word matches all), by name, at
    // most listLimit rows, from the rows the connection keeps (SearchIndex).
    QList<Food> listProducts(Table table, const ProductSearch::Words& words);
    // Every product of the table ordered by name.
    QList<Food> loadProducts(Table table);
    // INSERT OR REPLACE of one product; returns its id.
    std::int64_t saveProduct(Table table, const Food& food);
    void deleteProduct(Table table, std::int64_t id);
    // Each product as a new row, all or none.
    void insertProducts(Table table, const QList<Food>& foods);

    // The product editor's save: the old row (when there is one) goes and the product comes in
    // as a new row, in one transaction, so a failure keeps the old row. Returns the new id.
    std::int64_t replaceProduct(Table table, std::optional<std::int64_t> oldId, const Food& food);
    // Rows of the table with exactly this name.
    int countNamed(Table table, const QString& name);
    // A copy of `product` under `name` as a new row; false, and nothing written, when the table
    // already holds a product of that name.
    bool copyProduct(Table table, const Food& product, const QString& name);
    // Empties the table; returns the number of rows removed.
    int deleteAllProducts(Table table);

    struct ChunkedInsert {
        int added = 0; // rows committed
        int total = 0; // entries that make a product (a name that is not blank)
        QString error; // why the failing group was rolled back; empty when all went in
        bool ok() const { return error.isEmpty(); }
    };
    // The entries of `entries` that make a product.
    static int productCount(const QList<Eat>& entries);
    // Called after each committed group with the rows added so far and the total.
    using Progress = std::function<void(int added, int total)>;

    // One new product per entry (name and values per 100 g; weight, day and clock are not used),
    // in list order, committed in groups of at most chunkSize rows. An entry whose name is blank
    // after trimming makes no product. A failing group is rolled back and the work stops there:
    // the groups before it stay.
    ChunkedInsert insertProductsInChunks(Table table, const QList<Eat>& entries,
                                         const Progress& progress = Progress());

private:
    DatabaseFile& m_file;
};
