#include "ProductStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"

namespace {

QString tableName(ProductStore::Table table) {
    return table == ProductStore::Table::Own ? QStringLiteral("food2") : QStringLiteral("food");
}

} // namespace

QList<Food> ProductStore::find(int scope, const ProductSearch::Words& words) {
    return ProductSearch::find(m_file.connection(), scope, words);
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
    Sql::transaction(m_file.connection(), [&] {
        for (const Food& food : foods) {
            RowMap row = food.toRow();
            row.insert(QStringLiteral("id"), QVariant()); // a new row
            Sql::insert(m_file.connection(), tableName(table), row, Sql::Conflict::Replace);
        }
    });
}
