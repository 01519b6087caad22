#pragma once

#include "Food.h"
#include "core/catalogue/ProductSearch.h"

#include <QList>

#include <cstdint>

class DatabaseFile;

// The catalogue: base products (food) and the user's own products (food2).
class ProductStore {
public:
    enum class Table { Base, Own };

    explicit ProductStore(DatabaseFile& file) : m_file(file) {}

    // The product search of the catalogue page (ProductSearch::find on this database).
    QList<Food> find(int scope, const ProductSearch::Words& words);
    // Every product of the table ordered by name.
    QList<Food> loadProducts(Table table);
    // INSERT OR REPLACE of one product; returns its id.
    std::int64_t saveProduct(Table table, const Food& food);
    void deleteProduct(Table table, std::int64_t id);
    // Each product as a new row, all or none.
    void insertProducts(Table table, const QList<Food>& foods);

private:
    DatabaseFile& m_file;
};
