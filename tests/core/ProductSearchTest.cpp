/*
 * Checks the product search from the typed text to the entry made of a found food. Most tests fill
 * a small catalogue, split a query with wordsOf and run it against the connection's search index,
 * so rows inserted a moment ago have to be found. The tests of the query field, the word splitting
 * and the new entry need no database. In the foods found, id holds the source (1, 2 or 3) and not
 * the key of a row.
 */
#include "core/catalogue/ProductSearch.h"

#include "TestSupport.h"
#include "core/store/SqlAccess.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A session whose catalogue holds only the given foods: source 1 recipes, 2 own, 3 base.
struct Catalogue {
    TestDatabase s;
    // The three tables are emptied first, because a new database already holds base products and
    // the tests compare whole result lists.
    Catalogue(std::initializer_list<std::pair<int, const char*>> foods) {
        Connection& db = s->database.connection();
        db.exec("PRAGMA synchronous = OFF"); // many small inserts; nothing here needs to survive a crash
        for (const char* table : {"name4", "food2", "food"})
            Sql::remove(db, QString::fromLatin1(table));
        for (const auto& [source, name] : foods)
            add(source, str(name));
    }
    void add(int source, const QVariant& name, const QVariant& prote = 1.5) {
        // The empty first element lets the source serve as the index, so it must be 1 to 3. Table
        // names cannot be bound and are pasted in, while the name and prote are bound, which lets
        // an empty QVariant store NULL.
        static const char* const tables[] = {"", "name4", "food2", "food"};
        Sql::rawUpdate(s->database.connection(),
                       QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, 2, 3, 40)")
                           .arg(QString::fromLatin1(tables[source])),
                       {name, prote});
    }
    // Scope 0 searches all three sources; 1 to 3 limit the search to that source.
    QList<Food> find(const char* text, int scope = 0) {
        return ProductSearch::find(s->database.connection().searchIndex(), scope,
                                   ProductSearch::wordsOf(str(text)));
    }
    QStringList names(const char* text, int scope = 0) {
        QStringList list;
        for (const Food& food : find(text, scope))
            list << food.name;
        return list;
    }
};

} // namespace

TEST(ProductSearch, QueryTextGivesAtMostTwoWords) {
    const struct {
        const char* text;
        const char* first;
        const char* second;
    } cases[] = {{"", "", ""},
                 {"  молоко ", "молоко", ""},
                 {"молоко 2,5%", "молоко", "2,5%"},
                 {"сыр твёрдый плавленый", "сыр", "твёрдый"}};
    for (const auto& c : cases) {
        const ProductSearch::Words words = ProductSearch::wordsOf(str(c.text));
        EXPECT_EQ(words.first, str(c.first)) << c.text;
        EXPECT_EQ(words.second, str(c.second)) << c.text;
    }
}

// A refused change gives back the previous text whole: pasting "сыр  рыба" into an empty field
// leaves it empty instead of dropping one space. A leading space is accepted once a letter
// follows, and deleting back to "сыр " is allowed, as only one space stands at the end.
TEST(ProductSearch, TheFieldRefusesALoneSpaceAndTwoSpacesInARow) {
    const InputChain field = ProductSearch::queryField();
    const struct {
        const char* previous;
        const char* proposed;
        const char* kept;
    } cases[] = {
        {"", " ", ""},        {"сыр", "сыр ", "сыр "},    {"сыр ", "сыр  ", "сыр "}, {"", "сыр  рыба", ""},
        {"", " сыр", " сыр"}, {"сыр ", "сыр т", "сыр т"}, {"сыр т", "сыр ", "сыр "}};
    for (const auto& c : cases)
        EXPECT_EQ(field.apply(str(c.previous), str(c.proposed)), str(c.kept)) << c.proposed;
}

TEST(ProductSearch, FindsNamesInAnyLetterCaseAndWithYoOrYe) {
    Catalogue catalogue({{3, "Молоко 2,5%"},
                         {3, "Свёкла отварная"},
                         {2, "свекла тёртая"},
                         {3, "Сыр твёрдый"},
                         {3, "Кефир 1%"},
                         {1, "Milk shake"}});
    for (const char* query : {"молоко", "МОЛОКО", "Молоко", "олок"})
        EXPECT_EQ(catalogue.names(query), QStringList{str("Молоко 2,5%")}) << query;
    // One name comes from the base products and one from the user's own, and either spelling of
    // the query must find both.
    const QStringList beets = {str("Свёкла отварная"), str("свекла тёртая")};
    for (const char* query : {"свекла", "СВЁКЛА", "свёкла"})
        EXPECT_EQ(catalogue.names(query), beets) << query;
    // Both words anywhere, in either order; a third word is ignored.
    for (const char* query : {"твердый сыр", "сыр ТВЁРДЫЙ", "сыр твёрдый xyz"})
        EXPECT_EQ(catalogue.names(query), QStringList{str("Сыр твёрдый")}) << query;
    EXPECT_EQ(catalogue.names("MILK"), QStringList{str("Milk shake")});
    // Each word occurs in the catalogue, but no single name holds both.
    EXPECT_TRUE(catalogue.names("молоко сыр").isEmpty());
}

TEST(ProductSearch, PercentAndUnderscoreActAsWildcards) {
    Catalogue catalogue({{3, "Молоко 2,5%"}, {3, "Кефир 1%"}, {3, "Мёд"}});
    // "%" stands for the comma between 2 and 5, and in the next query "_" stands for "ё". A lone
    // "%" finds "Мёд" as well, which has no percent sign, so it is not taken literally.
    EXPECT_EQ(catalogue.names("2%5"), QStringList{str("Молоко 2,5%")});
    EXPECT_EQ(catalogue.names("м_д"), QStringList{str("Мёд")});
    EXPECT_EQ(catalogue.names("%").size(), 3);
}

TEST(ProductSearch, ScopesAndOneRowForANameInSeveralSources) {
    Catalogue catalogue({{1, "Борщ"}, {2, "Борщ"}, {3, "Борщ"}, {1, "Плов"}, {2, "Мой хлеб"}, {3, "Хлеб"}});
    const QList<Food> everywhere = catalogue.find("");
    QStringList names;
    for (const Food& food : everywhere)
        names << food.name;
    // Six rows give four names, in alphabetical order, with "Борщ" from three sources shown once.
    EXPECT_EQ(names, (QStringList{str("Борщ"), str("Мой хлеб"), str("Плов"), str("Хлеб")}));

    const struct {
        int scope;
        int source;
        int count;
    } scopes[] = {{1, 1, 2}, {2, 2, 2}, {3, 3, 2}};
    for (const auto& c : scopes) {
        const QList<Food> found = catalogue.find("", c.scope);
        EXPECT_EQ(found.size(), c.count) << c.scope;
        for (const Food& food : found)
            EXPECT_EQ(food.id, c.source) << c.scope << " " << food.name.toStdString();
    }
    // value(0) gives a default Food when nothing is found, so the comparison fails instead of
    // reading past the list. The leading 1 is the recipe source, and the numbers are those add()
    // writes.
    const Food plov = catalogue.find("плов").value(0);
    EXPECT_EQ(plov, (Food{1, str("Плов"), 1.5, 2, 3, 40}));
}

TEST(ProductSearch, FetchesFiftyRowsBeforeDroppingRepeatedNames) {
    Catalogue catalogue({});
    for (int i = 0; i < 60; ++i)
        catalogue.add(2, QStringLiteral("Продукт %1").arg(i, 2, 10, QLatin1Char('0')));
    const QList<Food> own = catalogue.find("", 2);
    ASSERT_EQ(own.size(), ProductSearch::resultLimit);
    EXPECT_EQ(own.first().name, str("Продукт 00"));
    EXPECT_EQ(own.last().name, str("Продукт 49"));

    // The same 60 names as base products: 50 rows come back, 25 names remain.
    for (int i = 0; i < 60; ++i)
        catalogue.add(3, QStringLiteral("Продукт %1").arg(i, 2, 10, QLatin1Char('0')));
    // Sorted by name, the 120 rows stand in pairs, so the first 50 are the names 00 to 24 twice
    // each. Dropping the repeats after the limit leaves 25; dropping them before it would give 50.
    EXPECT_EQ(catalogue.find("").size(), 25);
}

TEST(ProductSearch, ARowWithANullValueIsFoundWithZeroThere) {
    Catalogue catalogue({{3, "Хлеб"}});
    catalogue.add(2, str("Хлебцы"), QVariant());
    const QList<Food> found = catalogue.find("хлеб");
    ASSERT_EQ(found.size(), 2);
    const auto crispbread =
        std::find_if(found.begin(), found.end(), [](const Food& food) { return food.name == str("Хлебцы"); });
    // Has to stop the test when the name is missing, as the next line reads through the iterator.
    ASSERT_NE(crispbread, found.end());
    EXPECT_EQ(crispbread->prote, 0);
    EXPECT_EQ(catalogue.names("хлеб", 3), QStringList{str("Хлеб")});
}

TEST(ProductSearch, TheNewEntryGoesToTheListThatOpenedTheSearch) {
    const Food food{3, str("Кефир 1%"), 3, 1, 4, 40};
    const struct {
        ListMode mode;
        std::int64_t owner;
        std::int64_t day;
        std::int64_t clock;
    } cases[] = {{ListMode::Day, 19800, 19800, 3},
                 {ListMode::Ration, 7, 7, 3},
                 {ListMode::Buffer, 5, 0, 3}, // the Buffer has no owner
                 {ListMode::Recipe, 12, 12, 0}};
    // The field day carries the owner of the list, so for a ration or a recipe it holds an id, not
    // a date. The slot 3 passed in is kept as clock except in a recipe, where it becomes 0.
    for (const auto& c : cases) {
        const Eat entry = ProductSearch::newEntry(food, {c.mode, c.owner, 3, str("Добавить")});
        EXPECT_FALSE(entry.id.has_value());
        EXPECT_EQ(entry.day, c.day) << static_cast<int>(c.mode);
        EXPECT_EQ(entry.clock, c.clock) << static_cast<int>(c.mode);
        EXPECT_EQ(entry.weight, 100);
        EXPECT_EQ(entry.name, food.name);
        EXPECT_EQ(std::make_tuple(entry.prote, entry.fat, entry.carb, entry.calo),
                  std::make_tuple(3.0, 1.0, 4.0, 40.0));
    }
}
