#include "core/shopping/ShoppingList.h"

#include "TestSupport.h"
#include "core/rations/RationOnDays.h"
#include "core/shopping/PrintedPages.h"
#include "core/shopping/ShoppingTicks.h"
#include "core/store/Name4.h"
#include "core/store/SqlAccess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t firstDay = 20000; // the range of every case starts here

struct Planned {
    int dayOffset;
    QString name;
    double weight;
};

struct RecipeOf {
    QString name;
    double cookedWeight;
    QList<std::pair<QString, double>> ingredients;
};

struct Expected {
    QString name;
    std::int64_t grams;
    int days;
};

// The diary's entries, written in the order given, and the recipes, in a real database.
void plan(TestDatabase& s, const QList<Planned>& planned, const QList<RecipeOf>& recipes) {
    for (const RecipeOf& recipe : recipes) {
        Name4 header;
        header.name = recipe.name;
        header.weight = recipe.cookedWeight;
        QList<Eat> ingredients;
        for (const auto& [name, grams] : recipe.ingredients)
            ingredients.append(makeEat(name, grams, 1, 2, 3, 40));
        s.stores.recipes.createRecipe(header, ingredients);
    }
    for (const Planned& p : planned)
        s.stores.day.saveEntry([&] {
            Eat e = makeEat(p.name, p.weight, 1, 2, 3, 40, p.dayOffset % 5);
            e.day = firstDay + p.dayOffset;
            return e;
        }());
}

QList<Expected> shown(const QList<ShoppingRow>& rows) {
    QList<Expected> out;
    for (const ShoppingRow& row : rows)
        out.append({row.name, row.whole, row.days});
    return out;
}

std::string describe(const QList<Expected>& rows) {
    QString text;
    for (const Expected& row : rows)
        text += QStringLiteral("%1 %2 g %3 d; ").arg(row.name).arg(row.grams).arg(row.days);
    return text.toStdString();
}

const RecipeOf porridge{
    QStringLiteral("Каша овсяная"),
    500,
    {{QStringLiteral("Овсянка"), 100}, {QStringLiteral("Молоко"), 300}, {QStringLiteral("Сахар"), 10}}};
const RecipeOf pancakes{
    QStringLiteral("Блины"),
    0, // no cooked weight: the ingredients' 400 g stand for it
    {{QStringLiteral("Мука"), 150}, {QStringLiteral("молоко"), 200}, {QStringLiteral("Яйцо"), 50}}};

} // namespace

TEST(ShoppingList, SumsAndRecipeExpansionMatchTheHandMadeTable) {
    using View = Shopping::RecipeView;
    struct Case {
        const char* what;
        QList<Planned> planned;
        QList<RecipeOf> recipes;
        int lastOffset;
        View view;
        QList<Expected> expected;
    };
    const QList<Case> cases = {
        {"plain foods over days, summed and ordered by name",
         {{0, QStringLiteral("Яблоко"), 150},
          {0, QStringLiteral("Хлеб"), 50},
          {1, QStringLiteral("Яблоко"), 120},
          {2, QStringLiteral("Хлеб"), 40}},
         {},
         6,
         View::Ingredients,
         {{QStringLiteral("Хлеб"), 90, 2}, {QStringLiteral("Яблоко"), 270, 2}}},
        {"names differing by case or ё are one row under the first-written name",
         {{0, QStringLiteral("свёкла"), 100},
          {1, QStringLiteral("Свекла"), 50},
          {1, QStringLiteral("СВЕКЛА "), 25},
          {2, QStringLiteral("Ёжевика"), 10},
          {3, QStringLiteral("ежевика"), 5}},
         {},
         6,
         View::Ingredients,
         {{QStringLiteral("Ёжевика"), 15, 2}, {QStringLiteral("свёкла"), 175, 2}}},
        {"two recipes sharing an ingredient; one without cooked weight scales by its ingredients",
         // Porridge 250 g of a 500 g dish: half; pancakes 200 g of 400 g of ingredients: half.
         {{0, QStringLiteral("Каша овсяная"), 250},
          {1, QStringLiteral("блины"), 200},
          {1, QStringLiteral("Молоко"), 30}},
         {porridge, pancakes},
         6,
         View::Ingredients,
         {{QStringLiteral("Молоко"), 150 + 100 + 30, 2},
          {QStringLiteral("Мука"), 75, 1},
          {QStringLiteral("Овсянка"), 50, 1},
          {QStringLiteral("Сахар"), 5, 1},
          {QStringLiteral("Яйцо"), 25, 1}}},
        {"the same recipes as dishes",
         {{0, QStringLiteral("Каша овсяная"), 250},
          {1, QStringLiteral("блины"), 200},
          {3, QStringLiteral("Каша овсяная"), 100}},
         {porridge, pancakes},
         6,
         View::Dishes,
         {{QStringLiteral("блины"), 200, 1}, {QStringLiteral("Каша овсяная"), 350, 2}}},
        {"whole grams are rounded up, a rounding error above a gram is not",
         // 333 g of a 1000 g dish: 33.3 g of oats; 0.1 + 0.2 g of salt add up to 0.30000000000000004.
         {{0, QStringLiteral("Гречка"), 333},
          {0, QStringLiteral("Соль"), 0.1},
          {1, QStringLiteral("Соль"), 0.2},
          {2, QStringLiteral("Масло"), 300.0000000001}},
         {{QStringLiteral("Гречка"), 1000, {{QStringLiteral("Крупа"), 100}}}},
         6,
         View::Ingredients,
         {{QStringLiteral("Крупа"), 34, 1},
          {QStringLiteral("Масло"), 300, 1},
          {QStringLiteral("Соль"), 1, 2}}},
        {"days outside the range do not count",
         {{-1, QStringLiteral("Хлеб"), 50}, {0, QStringLiteral("Хлеб"), 40}, {7, QStringLiteral("Хлеб"), 30}},
         {},
         6,
         View::Ingredients,
         {{QStringLiteral("Хлеб"), 40, 1}}},
        {"an empty range",
         {{-1, QStringLiteral("Хлеб"), 50}, {7, QStringLiteral("Хлеб"), 30}},
         {},
         6,
         View::Ingredients,
         {}},
        {"a range of 366 days counts its first and its last day",
         {{0, QStringLiteral("Рис"), 60},
          {180, QStringLiteral("Рис"), 60},
          {365, QStringLiteral("рис"), 60},
          {366, QStringLiteral("Рис"), 60}},
         {},
         365,
         View::Ingredients,
         {{QStringLiteral("Рис"), 180, 3}}},
        {"a recipe without ingredients or cooked weight stays a dish",
         {{0, QStringLiteral("Компот"), 200}},
         {{QStringLiteral("Компот"), 0, {}}},
         6,
         View::Ingredients,
         {{QStringLiteral("Компот"), 200, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase s;
        plan(s, c.planned, c.recipes);
        const QList<Expected> got =
            shown(Shopping::load(s.database.connection(), firstDay, firstDay + c.lastOffset, c.view));
        EXPECT_EQ(describe(got), describe(c.expected));
    }
}

TEST(ShoppingList, ARangeEndingBeforeItStartsIsEmptyAndTheRowsCarryTheFirstEntrysValues) {
    TestDatabase s;
    plan(s, {{0, QStringLiteral("Хлеб"), 50}}, {});
    EXPECT_TRUE(Shopping::load(s.database.connection(), firstDay + 1, firstDay, Shopping::RecipeView::Dishes)
                    .isEmpty());

    QList<Eat> planned = {makeEat(QStringLiteral("Сыр"), 30, 25, 30, 0, 360),
                          makeEat(QStringLiteral("сыр"), 20, 1, 1, 1, 1)};
    const QList<ShoppingRow> rows = Shopping::build(planned, {}, Shopping::RecipeView::Ingredients);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].calo, 360);
    EXPECT_EQ(rows[0].prote, 25);
    EXPECT_DOUBLE_EQ(rows[0].grams, 50);
}

TEST(ShoppingTicks, KeptPerRangeUntilTheListChangesAndAcrossRestarts) {
    TestFolder folder;
    const QString week = ShoppingTicks::rangeKey(firstDay, firstDay + 6, false);
    const QString weekDishes = ShoppingTicks::rangeKey(firstDay, firstDay + 6, true);
    const QSet<QString> ticked = {QStringLiteral("ХЛЕБ"), QStringLiteral("МОЛОКО")};
    ASSERT_EQ(ShoppingTicks(folder.path()).save(week, QStringLiteral("list-a"), ticked), QString());

    // A new object reads the file as a restarted program does.
    const ShoppingTicks restarted(folder.path());
    EXPECT_EQ(restarted.load(week, QStringLiteral("list-a")), ticked);
    EXPECT_TRUE(restarted.load(weekDishes, QStringLiteral("list-a")).isEmpty());
    EXPECT_TRUE(restarted.load(week, QStringLiteral("list-b")).isEmpty()) << "the list changed";
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("b4.db"))))
        << "ticks never go into the database";

    // A damaged file loses the ticks, nothing else; the next save writes a sound one.
    writeFile(restarted.path(), "{not json");
    EXPECT_TRUE(restarted.load(week, QStringLiteral("list-a")).isEmpty());
    ASSERT_EQ(restarted.save(week, QStringLiteral("list-a"), ticked), QString());
    EXPECT_EQ(restarted.load(week, QStringLiteral("list-a")), ticked);

    // Old ranges make room for new ones; the range just saved stays.
    for (int i = 0; i < ShoppingTicks::rangeLimit + 5; ++i)
        restarted.save(ShoppingTicks::rangeKey(firstDay + 10 + i, firstDay + 16 + i, false),
                       QStringLiteral("x"), {QStringLiteral("ХЛЕБ")});
    EXPECT_TRUE(restarted.load(week, QStringLiteral("list-a")).isEmpty()) << "the oldest range went";
    EXPECT_FALSE(restarted
                     .load(ShoppingTicks::rangeKey(firstDay + 10 + ShoppingTicks::rangeLimit + 4,
                                                   firstDay + 16 + ShoppingTicks::rangeLimit + 4, false),
                           QStringLiteral("x"))
                     .isEmpty());
}

TEST(ShoppingList, SignatureChangesWithGramsDaysAndNamesOnly) {
    const QList<ShoppingRow> rows = Shopping::build(
        {makeEat(QStringLiteral("Хлеб"), 50, 1, 1, 1, 1), makeEat(QStringLiteral("Сыр"), 30, 1, 1, 1, 1)}, {},
        Shopping::RecipeView::Ingredients);
    QList<ShoppingRow> more = rows;
    more[0].whole += 1;
    QList<ShoppingRow> otherValues = rows;
    otherValues[0].calo = 999; // values are no part of what is bought
    EXPECT_NE(Shopping::signature(rows), Shopping::signature(more));
    EXPECT_EQ(Shopping::signature(rows), Shopping::signature(otherValues));
    EXPECT_NE(Shopping::signature(rows), Shopping::signature({}));
}

TEST(RationOnDays, AddsTheEntriesToEveryDayInSlotsAndNamesTheBusyDays) {
    TestDatabase s;
    // One day inside the seven asked for, the days just before and after them, and one further on.
    for (const std::int64_t day : {firstDay + 2, firstDay - 1, firstDay + 7, firstDay + 9}) {
        Eat busy = makeEat(QStringLiteral("Кофе"), 200, 0, 0, 0, 2, 0);
        busy.day = day;
        s.stores.day.saveEntry(busy);
    }
    const QList<Eat> ration = {makeEat(QStringLiteral("Омлет"), 150, 10, 10, 1, 150, 0),
                               makeEat(QStringLiteral("Суп"), 300, 3, 2, 5, 50, 2)};

    EXPECT_EQ(RationOnDays::daysWithEntries(s.database, firstDay, 7), QList<std::int64_t>{firstDay + 2});
    EXPECT_EQ(RationOnDays::question(1, 7),
              QStringLiteral("На 1 из 7 дней уже есть записи. Добавить к ним?"));
    EXPECT_EQ(RationOnDays::question(3, 21),
              QStringLiteral("На 3 из 21 дня уже есть записи. Добавить к ним?"));

    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 7), 14);
    for (int i = 0; i < 7; ++i) {
        const QList<Eat> day = s.stores.day.loadDayEntries(firstDay + i).entries;
        SCOPED_TRACE(i);
        ASSERT_EQ(day.size(), i == 2 ? 3 : 2);
        EXPECT_EQ(day.last().name, QStringLiteral("Суп"));
        EXPECT_EQ(day.last().clock, 2);
    }
    for (const std::int64_t outside : {firstDay - 1, firstDay + 7}) {
        SCOPED_TRACE(outside - firstDay);
        EXPECT_EQ(s.stores.day.loadDayEntries(outside).entries.size(), 1); // its own entry alone
    }

    const auto count = [&] {
        return Sql::rawQuery(s.database.connection(), QStringLiteral("select count(*) as n from eat"))
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    };
    const int before = count();
    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 0), 0);
    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 32), 0);
    EXPECT_EQ(count(), before);
}

TEST(RationOnDays, AFailingDayWritesNoDayAtAll) {
    TestDatabase s;
    // A trigger stands for a failure in the middle (a full disk, a lock): the fourth day's insert fails.
    s.database.connection().exec(
        QStringLiteral("create temp trigger refuse before insert on eat when new.day = %1 "
                       "begin select raise(abort, 'refused'); end")
            .arg(firstDay + 3)
            .toStdString());
    EXPECT_ANY_THROW(RationOnDays::addToDays(
        s.database, {makeEat(QStringLiteral("Суп"), 300, 3, 2, 5, 50, 2)}, firstDay, 7));
    EXPECT_TRUE(RationOnDays::daysWithEntries(s.database, firstDay, 7).isEmpty());
}

TEST(PrintedPages, HoldEveryRowWithItsBoxAndGrams) {
    const QList<ShoppingRow> rows = Shopping::build({makeEat(QStringLiteral("Хлеб <ржаной>"), 50, 1, 1, 1, 1),
                                                     makeEat(QStringLiteral("Сыр"), 30.2, 1, 1, 1, 1)},
                                                    {}, Shopping::RecipeView::Ingredients);
    const QString page = PrintedPages::shoppingList(QStringLiteral("Список"), rows, {QStringLiteral("СЫР")});
    EXPECT_TRUE(page.contains(QStringLiteral("Хлеб &lt;ржаной&gt;")));
    EXPECT_TRUE(page.contains(QStringLiteral("31 г")));
    EXPECT_EQ(page.count(QChar(PrintedPages::emptyBox)), 1);
    EXPECT_EQ(page.count(QChar(PrintedPages::tickedBox)), 1);

    const QString day = PrintedPages::entryList(QStringLiteral("День"),
                                                {makeEat(QStringLiteral("Суп"), 300, 3, 2, 5, 50, 2),
                                                 makeEat(QStringLiteral("Омлет"), 150, 10, 10, 1, 150, 0)});
    EXPECT_LT(day.indexOf(QStringLiteral("Завтрак")), day.indexOf(QStringLiteral("Омлет")));
    EXPECT_LT(day.indexOf(QStringLiteral("Омлет")), day.indexOf(QStringLiteral("Обед")));
    EXPECT_TRUE(day.contains(QStringLiteral("375.0 ккал")));
}
