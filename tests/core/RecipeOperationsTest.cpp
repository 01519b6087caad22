/*
 * Tests recipes from the value computation up to the stored rows: a header in name4 with values
 * per 100 g, and ingredients in eat4 whose day holds the recipe's id. The values come from the
 * ingredient totals divided by the recipe's weight, and recompute brings the header, and with it
 * the search index, back in line. The operations tests then create, rename, copy and delete
 * recipes and exchange entries with the Buffer. They compare rows before and after to show that a
 * refused or failed call changes nothing and that other recipes stay untouched.
 */
#include "core/recipes/RecipeOperations.h"

#include "TestSupport.h"
#include "core/catalogue/ProductSearch.h"
#include "core/nutrition/EntryListModel.h"
#include "core/recipes/RecipeValues.h"
#include "core/store/SqlAccess.h"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

namespace {

// The two ingredients of the worked example: 22 g protein in 300 g.
QList<Eat> exampleIngredients() {
    // Protein is 200 g × 10 % + 100 g × 2 % = 22 g, and energy is 200 + 50 = 250 kcal. The
    // expected values of many tests below are these sums divided by 300 g or by the cooked weight.
    return {makeEat(QStringLiteral("Творог"), 200, 10, 5, 3, 100),
            makeEat(QStringLiteral("Яблоко"), 100, 2, 0, 10, 50)};
}

// A cooked weight of 0 makes the sum of the ingredients the recipe's weight. A refusal is recorded
// as a failure but does not stop the test, which then goes on with the id -1.
std::int64_t createRecipe(TestDatabase& s, const QString& name, const QList<Eat>& entries,
                          double cookedWeight = 0, const QString& desc = QStringLiteral(" ")) {
    const Recipes::Named created = Recipes::create(s->stores.recipes, name, entries, desc, cookedWeight);
    EXPECT_TRUE(created.refusal.isEmpty()) << created.refusal.toStdString();
    return created.done() ? created.id : -1;
}

// Every eat4 row as one text of its columns, by id, for comparing before and after.
QStringList allIngredientRows(TestDatabase& s) {
    // Ordering by id makes two snapshots comparable position by position, and rows added later
    // with higher ids come after the old ones.
    QStringList rows;
    for (const RowMap& row :
         Sql::query(s->database.connection(), QStringLiteral("eat4"), {}, {}, QStringLiteral("id"))) {
        QStringList cells;
        for (const auto& [column, value] : row.columns())
            cells.append(column + u'=' + value.toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

std::optional<Food> searchRecipe(TestDatabase& s, const QString& word) {
    // Asks the search index and not name4, so a header written without updating the index shows up
    // as a stale or absent result.
    const QList<Food> found =
        ProductSearch::find(s->database.connection().searchIndex(), ProductSearch::RecipeSource, {word, {}});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

} // namespace

TEST(RecipeValues, WorkedExampleWithAndWithoutCookedWeight) {
    TestDatabase s;
    const std::int64_t id = createRecipe(s, QStringLiteral("Творожный десерт"), exampleIngredients());
    Name4 stored = *s->stores.recipes.loadRecipe(id);
    EXPECT_EQ(stored.weight, 300); // cooked weight 0: the sum of the ingredients
    // Values are stored rounded to two decimals (22 / 300 × 100 = 7.333 becomes 7.33), so they can
    // be compared exactly.
    EXPECT_EQ(stored.prote, 7.33);
    EXPECT_EQ(stored.calo, 83.33);
    std::optional<Food> found = searchRecipe(s, QStringLiteral("десерт"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->prote, 7.33);

    // Only the copy in memory is changed here; recompute takes the weight from the header it is
    // given and stores it. 22 g in 250 g gives 8.8, and 250 kcal gives 100.
    stored.weight = 250;
    const Recipes::Recomputed after = Recipes::recompute(s->stores.recipes, stored);
    EXPECT_EQ(after.header.prote, 8.8);
    EXPECT_EQ(after.ingredients.size(), 2);
    EXPECT_EQ(*s->stores.recipes.loadRecipe(id), after.header);
    found = searchRecipe(s, QStringLiteral("десерт"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->prote, 8.8);
    EXPECT_EQ(found->fat, 4);
    EXPECT_EQ(found->carb, 6.4);
    EXPECT_EQ(found->calo, 100);
}

// Opening a recipe recomputes its header: one that agrees with its ingredients is not written
// again (nothing that shows recipes would read anew), one that differs, also by a value of another
// kind stored in its place, is.
TEST(RecipeValues, ARecomputedHeaderIsWrittenOnlyWhereItDiffers) {
    TestDatabase s;
    Connection& db = s->database.connection();
    const std::int64_t id = createRecipe(s, QStringLiteral("Творожный десерт"), exampleIngredients());
    // All cases use the same row. Each ends with a correct header, either untouched or repaired by
    // recompute, so the next one starts from a clean state.
    const struct {
        const char* what;
        const char* before; // run on the stored row first
        bool written;
    } cases[] = {
        {"as stored", "", false},
        {"a value changed elsewhere", "update name4 set prote = 1 where id = ?", true},
        {"the same value as text", "update name4 set calo = '83.33 ккал' where id = ?", true},
        {"a null description", "update name4 set \"desc\" = null where id = ?", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.before)
            Sql::rawUpdate(db, QString::fromUtf8(c.before), {QVariant::fromValue<qint64>(id)});
        const Name4 header = *s->stores.recipes.loadRecipe(id);
        // Taken after the case's own update, so that only what recompute writes is counted.
        const int changes = db.getTotalChanges();
        const Recipes::Recomputed opened = Recipes::recompute(s->stores.recipes, header);
        EXPECT_EQ(db.getTotalChanges() > changes, c.written);
        EXPECT_EQ(opened.header.prote, 7.33);
        EXPECT_EQ(*s->stores.recipes.loadRecipe(id), opened.header);
        // Asks SQLite for the kind of the stored value, because a text beginning with 83.33 could
        // pass for the number once it is read as one. The table holds a single recipe, so the
        // first row is the right one.
        EXPECT_EQ(Sql::rawQuery(db, QStringLiteral("select typeof(calo) as kind from name4"))
                      .first()
                      .value(QStringLiteral("kind"))
                      .toString(),
                  QStringLiteral("real"));
    }
}

TEST(RecipeValues, EdgeCasesOfTheComputation) {
    struct Case {
        const char* what;
        QList<Eat> ingredients;
        double weightBefore;
        double weightAfter;
        double prote;
    };
    // Without a weight the values must be 0 and not the result of a division by zero. The soup in
    // slot 2 counts neither for weight nor for protein: with it the result would be 14 g in 400 g,
    // or 3.5, instead of 8. For the rice, 21 g in 700 g gives 3, and 7.777 g in 300 g gives 2.592,
    // rounded to 2.59.
    const Case cases[] = {
        {"no ingredients and no weight: all zero", {}, 0, 0, 0},
        {"every ingredient deleted: the weight stays, the values go", {}, 250, 250, 0},
        {"an ingredient outside slot 0 is not counted",
         {makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
          makeEat(QStringLiteral("Хлеб"), 100, 8, 1, 50, 250)},
         0,
         100,
         8},
        {"rounded to 2 decimals", {makeEat(QStringLiteral("Рис"), 300, 7, 1, 75, 330)}, 700, 700, 3},
        {"a value with more decimals",
         {makeEat(QStringLiteral("Рис"), 100, 7.777, 1, 75, 330)},
         300,
         300,
         2.59},
    };
    for (const Case& c : cases) {
        EntryListModel model(ListMode::Recipe);
        model.setEntries(c.ingredients);
        Name4 header;
        header.weight = c.weightBefore;
        // Starts from values no case expects, so a field that the computation leaves alone is
        // noticed.
        header.fat = header.carb = header.calo = header.prote = 99;
        computeRecipeValues(model.totals(), header);
        EXPECT_EQ(header.weight, c.weightAfter) << c.what;
        EXPECT_DOUBLE_EQ(header.prote, c.prote) << c.what;
        if (c.ingredients.isEmpty()) {
            EXPECT_EQ(header.calo, 0) << c.what;
        }
    }
}

TEST(RecipeOperations, TakenNamesAreRefusedAndNothingIsWritten) {
    TestDatabase s;
    const std::int64_t borsch = createRecipe(s, QStringLiteral("Борщ"), exampleIngredients(), 450);
    const std::int64_t salad = createRecipe(s, QStringLiteral("Салат"), exampleIngredients());
    const QStringList before = allIngredientRows(s);
    const QString taken = QStringLiteral("Такой рецепт уже существует,\nукажите другое название");

    EXPECT_EQ(
        Recipes::create(s->stores.recipes, QStringLiteral("Борщ"), exampleIngredients(), " ", 0).refusal,
        taken);
    EXPECT_EQ(Recipes::rename(s->stores.recipes, borsch, QStringLiteral("Борщ")),
              taken); // its own name
    EXPECT_EQ(Recipes::rename(s->stores.recipes, borsch, QStringLiteral("Салат")), taken);
    const Recipes::Named copy = Recipes::copy(s->stores.recipes, borsch, QStringLiteral("Борщ"));
    EXPECT_EQ(copy.refusal, taken);
    EXPECT_FALSE(copy.done());
    EXPECT_EQ(s->stores.recipes.loadRecipes().size(), 2);
    // Counting recipes would not reveal ingredient rows written before a refusal, so the rows
    // themselves are compared as well.
    EXPECT_EQ(allIngredientRows(s), before);

    // The comparison is exact: another case or a trailing space is another name.
    EXPECT_EQ(Recipes::rename(s->stores.recipes, salad, QStringLiteral("борщ")), QString());
    EXPECT_EQ(s->stores.recipes.loadRecipe(salad)->name, QStringLiteral("борщ"));
    EXPECT_TRUE(Recipes::copy(s->stores.recipes, borsch, QStringLiteral("Борщ ")).done());
}

TEST(RecipeOperations, ACopyHasEverythingOfTheSourceAndRowsOfItsOwn) {
    TestDatabase s;
    const std::int64_t source = createRecipe(s, QStringLiteral("Борщ"), exampleIngredients(), 250,
                                             QStringLiteral("Нарезать\nВарить"));
    const Recipes::Named copy = Recipes::copy(s->stores.recipes, source, QStringLiteral("Борщ постный"));
    ASSERT_TRUE(copy.done());
    const Name4 original = *s->stores.recipes.loadRecipe(source);
    const Name4 copied = *s->stores.recipes.loadRecipe(copy.id);
    EXPECT_EQ(copied.name, QStringLiteral("Борщ постный"));
    EXPECT_EQ(copied.desc, QStringLiteral("Нарезать\nВарить"));
    EXPECT_EQ(copied.weight, 250);
    // Depends on the cooked weight being copied: with the ingredients' 300 g it would be 7.33.
    EXPECT_EQ(copied.prote, 8.8);
    EXPECT_EQ(copied.calo, original.calo);

    const QList<Eat> sourceRows = s->stores.recipes.loadEntries(source);
    const QList<Eat> copyRows = s->stores.recipes.loadEntries(copy.id);
    ASSERT_EQ(copyRows.size(), 2);
    EXPECT_EQ(names(copyRows), names(sourceRows));
    for (int i = 0; i < copyRows.size(); ++i) {
        // Each copied row needs an id of its own; with a shared one, deleting an entry of the copy
        // would hit the source.
        EXPECT_NE(copyRows[i].id, sourceRows[i].id);
        EXPECT_EQ(copyRows[i].day, copy.id);
        EXPECT_EQ(copyRows[i].weight, sourceRows[i].weight);
    }
    // Changing the copy leaves the source alone.
    s->stores.recipes.deleteEntry(*copyRows[0].id);
    EXPECT_EQ(s->stores.recipes.loadEntries(source).size(), 2);
}

TEST(RecipeOperations, CreatingFromTheBufferNeverTouchesOtherRecipes) {
    TestDatabase s;
    const std::int64_t other = createRecipe(s, QStringLiteral("Плов"), exampleIngredients());
    const QStringList before = allIngredientRows(s);
    // Buffer entries that carry the ids of the other recipe's rows, its day and slots of the day.
    QList<Eat> buffer = s->stores.recipes.loadEntries(other);
    buffer[0].name = QStringLiteral("Морковь");
    buffer[0].clock = 3;
    buffer.append(makeEat(QStringLiteral("Лук"), 50, 1, 0, 8, 40, 4));

    const std::int64_t created = createRecipe(s, QStringLiteral("recipes-05-марта-2024"), buffer);
    const QStringList after = allIngredientRows(s);
    ASSERT_EQ(after.size(), before.size() + 3);
    // The other recipe's rows have the lower ids and so come first. They must be identical
    // although the Buffer entries carried their ids, one of them with a changed name and slot.
    EXPECT_EQ(after.first(before.size()), before);
    const QList<Eat> rows = s->stores.recipes.loadEntries(created);
    ASSERT_EQ(rows.size(), 3);
    for (const Eat& row : rows) {
        EXPECT_EQ(row.day, created);
        EXPECT_EQ(row.clock, 0);
    }
    // 200 + 100 + 50 g. The slots 3 and 4 have to become 0 for this, since ingredients outside
    // slot 0 add nothing to a recipe's weight.
    EXPECT_EQ(s->stores.recipes.loadRecipe(created)->weight, 350);
}

TEST(RecipeOperations, DeletingIsAllOrNothing) {
    TestDatabase s;
    const std::int64_t soup = createRecipe(s, QStringLiteral("Суп"), exampleIngredients());
    const std::int64_t stew = createRecipe(s, QStringLiteral("Рагу"), exampleIngredients());
    Connection& db = s->database.connection();
    // A header that cannot go: its ingredients must stay with it.
    Sql::rawUpdate(db,
                   QStringLiteral("create temp trigger keepSoup before delete on name4 when old.name = 'Суп' "
                                  "begin select raise(abort, 'kept'); end"));
    // The abort takes back only the failing statement, so any ingredients deleted before it return
    // only through a rollback of the whole deletion.
    EXPECT_THROW(s->stores.recipes.deleteRecipe(soup), SQLite::Exception);
    EXPECT_TRUE(s->stores.recipes.loadRecipe(soup));
    EXPECT_EQ(s->stores.recipes.loadEntries(soup).size(), 2);

    Sql::rawUpdate(db, QStringLiteral("drop trigger keepSoup"));
    s->stores.recipes.deleteRecipe(soup);
    EXPECT_FALSE(s->stores.recipes.loadRecipe(soup));
    EXPECT_TRUE(s->stores.recipes.loadEntries(soup).isEmpty());
    // The second recipe guards against a deletion that reaches beyond the given id.
    EXPECT_EQ(s->stores.recipes.loadEntries(stew).size(), 2);
}

TEST(RecipeOperations, AddingOneRecipeToTheBufferStopsAtFifty) {
    TestDatabase s;
    QList<Eat> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(makeEat(QStringLiteral("Продукт %1").arg(QChar(u'Л' - i)), 10, 1, 1, 1, 10));
    // The names run backwards from "Л" to "А", so the order of insertion is the reverse of the
    // order by name. This lets the test tell which of the two decides what is taken first.
    const std::int64_t id = createRecipe(s, QStringLiteral("Окрошка"), twelve);

    QList<Eat> buffer;
    for (int i = 0; i < 45; ++i)
        buffer.append(makeEat(QStringLiteral("Запас"), 100, 1, 1, 1, 10, 4));
    // 45 entries leave room for 5 of the 12, and the other 7 are reported as left out.
    EXPECT_EQ(Recipes::addToBuffer(buffer, id, s->stores.recipes), (Buffer::Copied{5, 7}));
    ASSERT_EQ(buffer.size(), 50);
    // The first five by name, without their rows' ids, day 0, sorted before the slot-4 entries.
    EXPECT_EQ(names(buffer.first(5)), (QStringList{QStringLiteral("Продукт А"), QStringLiteral("Продукт Б"),
                                                   QStringLiteral("Продукт В"), QStringLiteral("Продукт Г"),
                                                   QStringLiteral("Продукт Д")}));
    for (int i = 0; i < buffer.size(); ++i) {
        EXPECT_EQ(buffer[i].id, i);
        if (i < 5) {
            EXPECT_EQ(buffer[i].day, 0);
        }
    }

    // A full Buffer takes nothing but is still sorted and renumbered.
    std::swap(buffer[0], buffer[49]);
    // The swap moved "Продукт А" and its id 0 to the end; the sort brings it back to the front,
    // and the last position gets id 49 again.
    EXPECT_EQ(Recipes::addToBuffer(buffer, id, s->stores.recipes), (Buffer::Copied{0, 12}));
    EXPECT_EQ(buffer[0].name, QStringLiteral("Продукт А"));
    EXPECT_EQ(buffer[49].id, 49);
}

TEST(RecipeOperations, SelectedRecipesGoToTheBufferAsStoredWithoutLimit) {
    TestDatabase s;
    QList<Eat> thirty;
    for (int i = 0; i < 30; ++i)
        thirty.append(makeEat(QStringLiteral("Б%1").arg(i, 2, 10, QChar(u'0')), 10, 1, 1, 1, 10));
    const std::int64_t first = createRecipe(s, QStringLiteral("Первый"), thirty);
    const std::int64_t second = createRecipe(s, QStringLiteral("Второй"), exampleIngredients());
    QList<Eat> buffer(25, makeEat(QStringLiteral("Я"), 1, 1, 1, 1, 1, 4));
    Recipes::addAllToBuffer(buffer, {second, first}, s->stores.recipes);
    // 25 + 2 + 30 entries, past the limit of fifty. The recipes follow in the order they were
    // selected, so "Второй" takes positions 25 and 26. The slot-4 entries stay in front of the new
    // slot-0 ones, so nothing is sorted.
    ASSERT_EQ(buffer.size(), 57);
    EXPECT_EQ(buffer[25].name, QStringLiteral("Творог"));
    EXPECT_EQ(buffer[25].day, second);
    EXPECT_EQ(buffer[25].id, s->stores.recipes.loadEntries(second).first().id);
    EXPECT_EQ(buffer[27].name, QStringLiteral("Б00"));
}

TEST(RecipeOperations, TheBufferAddedToARecipeFillsItUpToFifty) {
    TestDatabase s;
    QList<Eat> fortyFive;
    for (int i = 0; i < 45; ++i)
        fortyFive.append(makeEat(QStringLiteral("Основа"), 10, 0, 0, 0, 0));
    const std::int64_t id = createRecipe(s, QStringLiteral("Ассорти"), fortyFive);
    const std::int64_t other = createRecipe(s, QStringLiteral("Другой"), exampleIngredients());
    const QList<Eat> otherRows = s->stores.recipes.loadEntries(other);

    QList<Eat> buffer;
    for (int i = 0; i < 10; ++i)
        buffer.append(makeEat(QStringLiteral("Добавка %1").arg(i), 50, 20, 0, 0, 80, i % 5));
    // Were this id used for the insert, it would collide with a row of the other recipe; the check
    // of otherRows below covers that.
    buffer[0].id = otherRows[0].id; // an id of another recipe's row
    buffer[0].day = other;
    const QList<Eat> bufferBefore = buffer;

    const Recipes::Added added =
        Recipes::addBufferToRecipe(buffer, s->stores.recipes, *s->stores.recipes.loadRecipe(id));
    EXPECT_EQ(added.count, 5);
    // The Buffer stays exactly as it was, whereas Rations::addBufferToRation changes the entries
    // it stores.
    EXPECT_EQ(buffer, bufferBefore);
    EXPECT_EQ(s->stores.recipes.loadEntries(other), otherRows);
    const QList<Eat> rows = s->stores.recipes.loadEntries(id);
    ASSERT_EQ(rows.size(), 50);
    QStringList addedNames;
    for (const Eat& row : rows) {
        EXPECT_EQ(row.day, id);
        // The added entries came with slots 0 to 4 and are all stored in slot 0, where they count
        // for the recipe's values.
        EXPECT_EQ(row.clock, 0);
        if (row.name != QStringLiteral("Основа"))
            addedNames.append(row.name);
    }
    EXPECT_EQ(addedNames, (QStringList{QStringLiteral("Добавка 0"), QStringLiteral("Добавка 1"),
                                       QStringLiteral("Добавка 2"), QStringLiteral("Добавка 3"),
                                       QStringLiteral("Добавка 4")}));
    // The header follows: 450 + 250 g, 50 g protein.
    const Name4 stored = *s->stores.recipes.loadRecipe(id);
    EXPECT_EQ(stored, added.header);
    EXPECT_EQ(stored.weight, 450); // the cooked weight was set at creation and stays
    // Five additions of 50 g at 20 % bring 50 g of protein, and 50 / 450 × 100 = 11.11. Dividing
    // by the new sum of 700 g would give 7.14.
    EXPECT_EQ(stored.prote, 11.11);

    // At fifty entries there is no room left, so nothing is added and the count is 0.
    EXPECT_EQ(Recipes::addBufferToRecipe(buffer, s->stores.recipes, stored).count, 0);
    EXPECT_EQ(s->stores.recipes.loadEntries(id).size(), 50);
}
