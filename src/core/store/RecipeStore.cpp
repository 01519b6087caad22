/*
 * Keeps recipe headers in name4 through direct SQL and leaves the ingredients in eat4 to
 * EntryTable, which ties them to the header's id. Creating, extending and deleting a recipe each
 * use one transaction over both tables. copyRecipe reads the source with loadRecipe and
 * loadEntries, then hands both to createRecipe.
 */
#include "RecipeStore.h"

#include "DatabaseFile.h"
#include "SqlAccess.h"

#include <stdexcept>

namespace {

const QString recipeTable = QStringLiteral("name4");

} // namespace

QList<Name4> RecipeStore::loadRecipes() {
    QList<Name4> recipes;
    for (const RowMap& row : Sql::query(m_file.connection(), recipeTable, {}, {}, QStringLiteral("name")))
        recipes.append(Name4::fromRow(row));
    return recipes;
}

// An unknown id gives nullopt, which copyRecipe turns into an exception.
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
        // The id is cleared on a copy, so the caller's header stays as it was and the insert makes
        // a new row instead of replacing the source recipe.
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

// Throws std::out_of_range for an unknown recipe before anything is written.
std::int64_t RecipeStore::copyRecipe(std::int64_t recipeId, const QString& name) {
    std::optional<Name4> header = loadRecipe(recipeId);
    if (!header)
        throw std::out_of_range("no recipe " + std::to_string(recipeId));
    header->name = name;
    return createRecipe(*header, loadEntries(recipeId));
}

// Ingredients and header go in one transaction, so a failure between the two steps leaves no
// header stripped of its ingredients.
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

// The day column of eat4 holds the id of the owning recipe.
int RecipeStore::countEntries(std::int64_t recipeId) {
    const QList<RowMap> rows =
        Sql::rawQuery(m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM eat4 where day = ?"),
                      {QVariant::fromValue<qint64>(recipeId)});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("TOTAL")).toInt();
}

// The id is checked before the transaction starts, because the new rows need an owner and
// saveRecipe would otherwise add a second header. saveRecipe works on the same connection, so its
// failure also undoes the added ingredients.
void RecipeStore::addEntries(const Name4& header, const QList<Eat>& ingredients) {
    if (!header.id)
        throw std::invalid_argument("a recipe header without id");
    Sql::transaction(m_file.connection(), [&] {
        m_entries.insertAll(*header.id, ingredients);
        saveRecipe(header);
    });
}
