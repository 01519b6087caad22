#include "RecipeStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"
#include "core/app/AmountLimit.h"
#include "core/app/NameCap.h"

#include <cmath>
#include <sqlite3.h>
#include <stdexcept>

namespace {

const QString recipeTable = QStringLiteral("name4");

// A text column's value, " " for a null; nothing for a value of another kind.
std::optional<QString> plainRecipeText(const SQLite::Column& column) {
    if (column.isNull())
        return QStringLiteral(" ");
    if (column.getType() != SQLITE_TEXT)
        return std::nullopt;
    return QString::fromUtf8(column.getText(), column.getBytes());
}

// A number column's value, 0 for a null; nothing for a text or a number out of range.
std::optional<double> plainRecipeNumber(const SQLite::Column& column) {
    if (column.isNull())
        return 0.0;
    if (column.getType() != SQLITE_FLOAT && column.getType() != SQLITE_INTEGER)
        return std::nullopt;
    const double value = column.getDouble();
    if (!(std::fabs(value) <= AmountLimit::largest))
        return std::nullopt;
    return value;
}

// The header of a row whose values are of their columns' kinds, as Name4::fromRow reads it;
// nothing for any other row.
std::optional<Name4> plainRecipe(SQLite::Statement& query) {
    const SQLite::Column id = query.getColumn(0);
    if (id.getType() != SQLITE_INTEGER)
        return std::nullopt;
    std::optional<QString> name = plainRecipeText(query.getColumn(1));
    std::optional<QString> desc = plainRecipeText(query.getColumn(2));
    if (!name || !desc || NameCap::tooLong(*name))
        return std::nullopt;
    Name4 recipe;
    recipe.id = id.getInt64();
    recipe.name = std::move(*name);
    recipe.desc = std::move(*desc);
    double Name4::*const fields[] = {&Name4::weight, &Name4::prote, &Name4::fat, &Name4::carb, &Name4::calo};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = plainRecipeNumber(query.getColumn(3 + i));
        if (!value)
            return std::nullopt;
        recipe.*fields[i] = *value;
    }
    return recipe;
}

} // namespace

QList<Name4> RecipeStore::loadRecipes() {
    // Read column by column: every change of one recipe lists them all again, thousands maybe.
    // A row of unexpected values is read the general way, which also tells what is damaged.
    SQLite::Statement query(
        m_file.connection(),
        "SELECT id, name, \"desc\", weight, prote, fat, carb, calo FROM name4 ORDER BY name");
    QList<Name4> recipes;
    while (query.executeStep()) {
        if (std::optional<Name4> plain = plainRecipe(query))
            recipes.append(std::move(*plain));
        else
            recipes.append(Name4::fromRow(Sql::currentRow(query)));
    }
    return recipes;
}

std::optional<Name4> RecipeStore::loadRecipe(std::int64_t recipeId) {
    const QList<RowMap> rows = Sql::query(m_file.connection(), recipeTable, QStringLiteral("id = ?"),
                                          {QVariant::fromValue<qint64>(recipeId)});
    if (rows.isEmpty())
        return std::nullopt;
    return Name4::fromRow(rows.first());
}

std::int64_t RecipeStore::createRecipe(const Name4& header, const QList<Eat>& ingredients) {
    std::int64_t id = 0;
    Sql::transaction(m_file.connection(), [&] {
        Name4 fresh = header;
        fresh.id.reset();
        id = Sql::insert(m_file.connection(), recipeTable, fresh.toRow(), Sql::Conflict::Replace);
        m_entries.insertAll(id, ingredients);
    });
    return id;
}

void RecipeStore::saveRecipe(const Name4& header) {
    Sql::insert(m_file.connection(), recipeTable, header.toRow(), Sql::Conflict::Replace);
}

void RecipeStore::renameRecipe(std::int64_t recipeId, const QString& name) {
    Sql::rawUpdate(m_file.connection(), QStringLiteral("update name4 SET name = ? where id = ?"),
                   {name, QVariant::fromValue<qint64>(recipeId)});
}

std::int64_t RecipeStore::copyRecipe(std::int64_t recipeId, const QString& name) {
    std::optional<Name4> header = loadRecipe(recipeId);
    if (!header)
        throw std::out_of_range("no recipe " + std::to_string(recipeId));
    header->name = name;
    return createRecipe(*header, loadEntries(recipeId));
}

void RecipeStore::deleteRecipe(std::int64_t recipeId) {
    Sql::transaction(m_file.connection(), [&] {
        m_entries.removeOwned(recipeId);
        Sql::remove(m_file.connection(), recipeTable, QStringLiteral("id = ?"),
                    {QVariant::fromValue<qint64>(recipeId)});
    });
}

int RecipeStore::countNamed(const QString& name) {
    const QList<RowMap> rows = Sql::rawQuery(
        m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM name4 where name = ?"), {name});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("TOTAL")).toInt();
}

int RecipeStore::countEntries(std::int64_t recipeId) {
    const QList<RowMap> rows =
        Sql::rawQuery(m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM eat4 where day = ?"),
                      {QVariant::fromValue<qint64>(recipeId)});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("TOTAL")).toInt();
}

void RecipeStore::addEntries(const Name4& header, const QList<Eat>& ingredients) {
    if (!header.id)
        throw std::invalid_argument("a recipe header without id");
    Sql::transaction(m_file.connection(), [&] {
        m_entries.insertAll(*header.id, ingredients);
        saveRecipe(header);
    });
}
