/*
 * Reads and writes recipe headers in name4 and hands their ingredient rows in eat4 to an
 * EntryTable over the same DatabaseFile. Header lists go through FollowedList with the reading
 * that recipeReading() describes, while a single header is fetched as a RowMap and read by
 * Name4::fromRow. Work that touches both tables runs inside one Sql::transaction, so a header and
 * its ingredients change together. The header's id ties the two tables, so it has to be known
 * before ingredients are written.
 */
#include "RecipeStore.h"

#include "DatabaseFile.h"
#include "PlainRows.h"
#include "SqlAccess.h"
#include "core/app/NameCap.h"

#include <stdexcept>

namespace {

const QString recipeTable = QStringLiteral("name4");

// The header of a row whose values are of their columns' kinds (and which has a name), as
// Name4::fromRow reads it; nothing for any other row.
std::optional<Name4> plainRecipe(const PlainRows& row) {
    // Positions follow the column list in recipeReading(): 0 is id, 1 name, 2 desc and 3 to 7 the
    // numbers. Change both together.
    if (!row.isInteger(0) || row.isNull(1))
        return std::nullopt;
    std::optional<QString> name = row.text(1);
    std::optional<QString> desc = row.text(2);
    if (!name || !desc || NameCap::tooLong(*name))
        return std::nullopt;
    Name4 recipe;
    recipe.id = row.integer(0);
    recipe.name = std::move(*name);
    recipe.desc = std::move(*desc);
    // Listed in the order of the selected columns: index 0 (weight) is read from column 3, index 4
    // (calo) from column 7.
    double Name4::*const fields[] = {&Name4::weight, &Name4::prote, &Name4::fat, &Name4::carb, &Name4::calo};
    for (int i = 0; i < 5; ++i) {
        const std::optional<double> value = row.number(3 + i);
        if (!value)
            return std::nullopt;
        recipe.*fields[i] = *value;
    }
    return recipe;
}

// Thousands maybe, read value by value.
FollowedList<Name4>::Reading recipeReading() {
    // desc is quoted because DESC is an SQL keyword and would not parse as a bare column name.
    return {"name4",
            "id, name, \"desc\", weight, prote, fat, carb, calo",
            plainRecipe,
            Name4::fromRow,
            [](const Name4& recipe) { return recipe.id.value_or(0); },
            [](const Name4& recipe) -> const QString& { return recipe.name; }};
}

} // namespace

RecipeStore::RecipeStore(DatabaseFile& file) : m_file(file), m_entries(file, QStringLiteral("eat4")) {}

QList<Name4> RecipeStore::loadRecipes() {
    return FollowedList<Name4>::readAll(m_file.connection(), recipeReading());
}

std::unique_ptr<FollowedList<Name4>> RecipeStore::followRecipes() {
    return std::make_unique<FollowedList<Name4>>(m_file.connection(), recipeReading());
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
        // copyRecipe() passes a header that still carries the source's id; with Conflict::Replace
        // that id would overwrite the source recipe.
        fresh.id.reset();
        id = Sql::insert(m_file.connection(), recipeTable, fresh.toRow(), Sql::Conflict::Replace);
        // The ingredients need the new id, so the header goes in first.
        m_entries.insertAll(id, ingredients);
    });
    return id;
}

void RecipeStore::saveRecipe(const Name4& header) {
    // Replace writes a whole row, not single columns, so the header must carry every value that is
    // to be kept.
    Sql::insert(m_file.connection(), recipeTable, header.toRow(), Sql::Conflict::Replace);
}

bool RecipeStore::saveChangedRecipe(const Name4& header) {
    if (header.id) {
        // IS compares kinds as well: a number stored as text, or a null, is written over.
        const QList<RowMap> same = Sql::rawQuery(
            m_file.connection(),
            QStringLiteral("SELECT 1 AS same FROM name4 WHERE id = ? AND name IS ? AND \"desc\" IS ? AND "
                           "weight IS ? AND prote IS ? AND fat IS ? AND carb IS ? AND calo IS ?"),
            {QVariant::fromValue<qint64>(*header.id), header.name, header.desc, header.weight, header.prote,
             header.fat, header.carb, header.calo});
        // A row comes back only when all values match: a weight changed from 100 to 120 gives an
        // empty result, and the header is written.
        if (!same.isEmpty())
            return false;
    }
    saveRecipe(header);
    return true;
}

void RecipeStore::renameRecipe(std::int64_t recipeId, const QString& name) {
    // Touches the name alone; an id that matches no row changes nothing and raises no error.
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
    // Without the transaction, a failure after the first step would leave a header stripped of its
    // ingredients.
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
    // For ingredients the day column of eat4 holds the id of the owning recipe.
    const QList<RowMap> rows =
        Sql::rawQuery(m_file.connection(), QStringLiteral("SELECT COUNT(*) as TOTAL FROM eat4 where day = ?"),
                      {QVariant::fromValue<qint64>(recipeId)});
    return rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("TOTAL")).toInt();
}

void RecipeStore::addEntries(const Name4& header, const QList<Eat>& ingredients) {
    // Checked before the transaction starts, so a header without an id writes nothing.
    if (!header.id)
        throw std::invalid_argument("a recipe header without id");
    Sql::transaction(m_file.connection(), [&] {
        m_entries.insertAll(*header.id, ingredients);
        saveRecipe(header);
    });
}
