/*
 * These tests follow planned food from diary entries to the finished shopping list and what is
 * made of it: workbook, tick file, printed page. Some write entries and recipes into a real
 * database with plan() and read rows through Shopping::load; others hand entries and recipes
 * straight to Shopping::build. Both give ShoppingRow lists whose exact grams, whole grams and day
 * counts the later tests rely on. Names are matched in folded form throughout, so recipe keys and
 * ticks must be folded too. The remaining tests cover copying a ration onto a run of days, printed
 * titles and PDF file names.
 */
#include "core/shopping/ShoppingList.h"

#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/rations/RationOnDays.h"
#include "core/shopping/PrintedPages.h"
#include "core/shopping/ShoppingTicks.h"
#include "core/shopping/ShoppingWorkbook.h"
#include "core/store/Name4.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/XlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr std::int64_t firstDay = 20000; // the range of every case starts here

// One diary entry to write. The offset counts from firstDay and may lie outside the range a case
// asks for, which is how the range bounds are tested.
struct Planned {
    int dayOffset;
    QString name;
    double weight;
};

// One recipe to store. A cookedWeight of 0 means none is known, and the sum of the ingredients
// then serves as the weight a portion is scaled by.
struct RecipeOf {
    QString name;
    double cookedWeight;
    QList<std::pair<QString, double>> ingredients;
};

// A row as the shopper sees it: grams already rounded up to whole ones, and days as the number of
// different days the food is needed on, not the number of entries.
struct Expected {
    QString name;
    std::int64_t grams;
    int days;
};

// The diary's entries, written in the order given, and the recipes, in a real database.
void plan(TestDatabase& s, const QList<Planned>& planned, const QList<RecipeOf>& recipes) {
    // The nutrition values are the same for each ingredient and entry, because the tables built on
    // this compare names, grams and days only.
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
            // The slot comes from the offset, so offset 3 lands in slot 3 and offset 365 in slot
            // 0. The expected rows have no slot, so the choice does not show in them.
            Eat e = makeEat(p.name, p.weight, 1, 2, 3, 40, p.dayOffset % 5);
            e.day = firstDay + p.dayOffset;
            return e;
        }());
}

// Takes row.whole rather than row.grams, so the tables check the rounding as well as the sums.
QList<Expected> shown(const QList<ShoppingRow>& rows) {
    QList<Expected> out;
    for (const ShoppingRow& row : rows)
        out.append({row.name, row.whole, row.days});
    return out;
}

// Turns a table into one line such as "Хлеб 90 g 2 d; ". Comparing these strings checks the order
// of rows too, and a failed comparison prints both tables readably. An empty table gives an empty
// string.
std::string describe(const QList<Expected>& rows) {
    QString text;
    for (const Expected& row : rows)
        text += QStringLiteral("%1 %2 g %3 d; ").arg(row.name).arg(row.grams).arg(row.days);
    return text.toStdString();
}

// 410 g of ingredients make a 500 g dish. Portions scale by the 500, so 250 g takes half of each
// ingredient: 50 g, 150 g and 5 g.
const RecipeOf porridge{
    QStringLiteral("Каша овсяная"),
    500,
    {{QStringLiteral("Овсянка"), 100}, {QStringLiteral("Молоко"), 300}, {QStringLiteral("Сахар"), 10}}};
// The milk is written in lower case here and with a capital in the porridge, so a case using both
// recipes also checks that ingredients from different recipes meet in one row.
const RecipeOf pancakes{
    QStringLiteral("Блины"),
    0, // no cooked weight: the ingredients' 400 g stand for it
    {{QStringLiteral("Мука"), 150}, {QStringLiteral("молоко"), 200}, {QStringLiteral("Яйцо"), 50}}};

// Three levels: a lunch of soup and bread, the soup and the bread with a roux.
const QList<RecipeOf> lunch{
    {QStringLiteral("Обед"), 1000, {{QStringLiteral("Суп"), 600}, {QStringLiteral("Хлеб с зажаркой"), 200}}},
    {QStringLiteral("Суп"),
     1200,
     {{QStringLiteral("Картофель"), 400},
      {QStringLiteral("Морковь"), 200},
      {QStringLiteral("Вода"), 800},
      {QStringLiteral("Зажарка"), 120}}},
    {QStringLiteral("Зажарка"), 0, {{QStringLiteral("Лук"), 60}, {QStringLiteral("Масло"), 20}}},
    {QStringLiteral("Хлеб с зажаркой"), 0, {{QStringLiteral("Мука"), 50}, {QStringLiteral("зажарка"), 50}}}};

} // namespace

// Each case is stored in a database, loaded for its range and compared as text. The expected grams
// are rounded once, after summing: the onion of the nested lunch is 22.5 + 37.5 + 18.75 = 78.75,
// so 79, where rounding each part first would give 80.
TEST(ShoppingList, SumsAndRecipeExpansionMatchTheHandMadeTable) {
    using View = Shopping::RecipeView;
    struct Case {
        const char* what;
        // The order matters: when spellings differ, the row takes the name written first, so
        // "свёкла" on the first day names the row that "Свекла" later adds to.
        QList<Planned> planned;
        QList<RecipeOf> recipes;
        // The last day itself counts, so 6 makes a week and 365 a range of 366 days.
        int lastOffset;
        View view;
        QList<Expected> expected;
    };
    // Expected rows are in name order regardless of case, hence "блины" before "Каша овсяная".
    // Where recipes go round in a circle, the repeated one is left as a dish with its scaled
    // grams: 200 g of a 1000 g broth is a fifth, giving 100 g of bones and 20 g of broth. For
    // dough and filling the flour is 150 + 18.75 = 168.75, so 169, and the curd 37.5 + 75 = 112.5,
    // so 113.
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
        {"a recipe inside a recipe is bought as its raw foods, scaled by each level's cooked weight",
         // Lunch 500 g of 1000 g: half, so 300 g of a 1200 g soup (a quarter: 30 g of roux, of
         // which 80 g of ingredients stand for the weight) and 100 g of bread (50 g of roux);
         // the bread alone on the next day: 50 g, 25 g of roux.
         {{0, QStringLiteral("Обед"), 500}, {1, QStringLiteral("хлеб с зажаркой"), 50}},
         lunch,
         6,
         View::Ingredients,
         {{QStringLiteral("Вода"), 200, 1},
          {QStringLiteral("Картофель"), 100, 1},
          {QStringLiteral("Лук"), 79, 2},   // 22.5 + 37.5 + 18.75
          {QStringLiteral("Масло"), 27, 2}, // 7.5 + 12.5 + 6.25
          {QStringLiteral("Морковь"), 50, 1},
          {QStringLiteral("Мука"), 75, 2}}},
        {"the same recipes as dishes are not opened",
         {{0, QStringLiteral("Обед"), 500}},
         lunch,
         6,
         View::Dishes,
         {{QStringLiteral("Обед"), 500, 1}}},
        {"a recipe containing itself is the dish where it comes round",
         {{0, QStringLiteral("Бульон"), 200}},
         {{QStringLiteral("Бульон"),
           1000,
           {{QStringLiteral("Кости"), 500}, {QStringLiteral("бульон"), 100}}}},
         6,
         View::Ingredients,
         {{QStringLiteral("бульон"), 20, 1}, {QStringLiteral("Кости"), 100, 1}}},
        {"two recipes containing each other: each planned one is opened until it comes round",
         // Dough 200 g of 400: flour 150, filling 50 of 200: curd 37.5 and dough 12.5, the dish.
         // Filling 100 g of 200: curd 75, dough 25 of 400: flour 18.75 and filling 6.25, the dish.
         {{0, QStringLiteral("Тесто"), 200}, {1, QStringLiteral("Начинка"), 100}},
         {{QStringLiteral("Тесто"), 0, {{QStringLiteral("Мука"), 300}, {QStringLiteral("Начинка"), 100}}},
          {QStringLiteral("Начинка"), 0, {{QStringLiteral("Творог"), 150}, {QStringLiteral("Тесто"), 50}}}},
         6,
         View::Ingredients,
         {{QStringLiteral("Мука"), 169, 2},
          {QStringLiteral("Начинка"), 7, 1},
          {QStringLiteral("Творог"), 113, 2},
          {QStringLiteral("Тесто"), 13, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case keeps its entries and recipes apart from the others;
        // several cases reuse the same recipe names and days.
        TestDatabase s;
        plan(s, c.planned, c.recipes);
        const QList<Expected> got =
            shown(Shopping::load(s.database.connection(), firstDay, firstDay + c.lastOffset, c.view));
        EXPECT_EQ(describe(got), describe(c.expected));
    }
}

// The first part asks for a range whose end lies before its start, with an entry on that end day
// to show it is not picked up. The second builds rows in memory and checks that values per 100 g
// are averages weighted by grams.
TEST(ShoppingList, ARangeEndingBeforeItStartsIsEmptyAndTheRowsCarryTheValuesOfAllTheirEntries) {
    TestDatabase s;
    plan(s, {{0, QStringLiteral("Хлеб"), 50}}, {});
    EXPECT_TRUE(Shopping::load(s.database.connection(), firstDay + 1, firstDay, Shopping::RecipeView::Dishes)
                    .isEmpty());

    // Cheese written twice with other values, and once more inside a recipe: the row's values per
    // 100 g are those of all 100 g together (30 g of 360 kcal, 20 g of 1 kcal, 50 g of 100 kcal).
    const QList<Eat> planned = {
        makeEat(QStringLiteral("Сыр"), 30, 25, 30, 0, 360), makeEat(QStringLiteral("сыр"), 20, 1, 1, 1, 1),
        makeEat(QStringLiteral("Бутерброд"), 100, 1, 1, 1, 1), makeEat(QStringLiteral("Вода"), 0, 0, 0, 0, 0),
        makeEat(QStringLiteral("вода"), 0, 1, 1, 1, 5)};
    // The key is the folded name, so a planned dish finds its recipe whatever its case. The dish
    // weighs 200 g and holds 100 g of cheese, so the 100 g planned bring 50 g of cheese at 200
    // kcal per 100 g.
    const QHash<QString, Shopping::Recipe> recipes = {
        {Shopping::foldedName(QStringLiteral("Бутерброд")),
         {200, {makeEat(QStringLiteral("СЫР"), 100, 20, 10, 2, 200)}}}};
    const QList<ShoppingRow> rows = Shopping::build(planned, recipes, Shopping::RecipeView::Ingredients);
    // Stops here if the count is wrong, since the lines below index both rows. Two rows also mean
    // that the sandwich was opened and did not stay as a row of its own.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].name, QStringLiteral("Сыр"));
    EXPECT_DOUBLE_EQ(rows[1].grams, 100);
    // (10800 + 20 + 10000) / 100 = 208.2 kcal. A plain average of the three values would be 187,
    // so the weighting by grams is really tested.
    EXPECT_DOUBLE_EQ(rows[1].calo, (30 * 360 + 20 * 1 + 50 * 200) / 100.0);
    EXPECT_DOUBLE_EQ(rows[1].prote, (30 * 25 + 20 * 1 + 50 * 20) / 100.0);
    EXPECT_DOUBLE_EQ(rows[1].fat, (30 * 30 + 20 * 1 + 50 * 10) / 100.0);
    EXPECT_DOUBLE_EQ(rows[1].carb, (0 + 20 * 1 + 50 * 2) / 100.0);
    // No grams at all: nothing to buy, nothing to count.
    EXPECT_EQ(rows[0].name, QStringLiteral("Вода"));
    EXPECT_EQ(rows[0].whole, 0);
    // The second water entry has 5 kcal per 100 g but no weight. An average over 0 g would be 0 /
    // 0, so the row must give 0 instead of dividing.
    EXPECT_EQ(rows[0].calo, 0);
}

// Writes rows to xlsx bytes and reads them twice: cell by cell for the layout, then through the
// import, which must recover the grams to buy and the values per 100 g.
TEST(ShoppingWorkbook, SumsTheValuesOfEveryEntryAndHasTheDays) {
    // Apples of two kinds on two days: 150 g of 47 kcal and 120 g of 52 kcal are 132.9 kcal, not
    // 270 g of the first kind's 47 (126.9).
    Eat green = makeEat(QStringLiteral("Яблоко"), 150, 0.4, 0.4, 9.8, 47);
    Eat red = makeEat(QStringLiteral("яблоко"), 120, 0.3, 0.2, 11.4, 52);
    // Another day than the green apple's, so the joined row counts 2 days.
    red.day = 1;
    // 99.5 g of bread is chosen so that the exact grams and the whole grams to buy, 100, differ.
    const QList<ShoppingRow> rows =
        Shopping::build({green, red, makeEat(QStringLiteral("Хлеб"), 99.5, 8, 1, 50, 250)}, {},
                        Shopping::RecipeView::Ingredients);
    const QByteArray bytes = ShoppingWorkbook::write(Shopping::title(firstDay, firstDay + 6), rows);

    const XlsxSheet sheet = XlsxReader::readFirstSheet(bytes, QStringLiteral("shopping.xlsx"));
    // As the reader addresses cells, the title is in row 1, the headings in row 4 and the foods
    // from row 5 on. Column 1 holds the grams, 2 the protein, 5 the kcal and 6 the days.
    EXPECT_EQ(sheet.text(1, 0), Shopping::title(firstDay, firstDay + 6));
    EXPECT_EQ(sheet.text(4, 6), QStringLiteral("Дней"));
    EXPECT_EQ(sheet.text(5, 0), QStringLiteral("Хлеб"));
    EXPECT_EQ(sheet.text(5, 1), QStringLiteral("100")) << "the whole grams to buy";
    EXPECT_EQ(sheet.text(5, 6), QStringLiteral("1"));
    EXPECT_EQ(sheet.text(6, 0), QStringLiteral("Яблоко"));
    EXPECT_EQ(sheet.text(6, 1), QStringLiteral("270"));
    // The cell is dereferenced just below, so a missing one has to end the test here.
    ASSERT_NE(sheet.cell(6, 5), nullptr);
    // The cells hold totals for the row, not values per 100 g: 70.5 + 62.4 = 132.9 kcal.
    EXPECT_NEAR(sheet.cell(6, 5)->number, 1.5 * 47 + 1.2 * 52, 1e-9);
    EXPECT_NEAR(sheet.cell(6, 2)->number, 1.5 * 0.4 + 1.2 * 0.3, 1e-9);
    EXPECT_EQ(sheet.text(6, 6), QStringLiteral("2"));

    // Read back as entries of the grams to buy with their values per 100 g.
    const Workbook::ReadResult read = Workbook::readWorkbookBytes(bytes, QStringLiteral("shopping"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.entries.size(), 2);
    EXPECT_EQ(read.entries[1].name, QStringLiteral("Яблоко"));
    EXPECT_EQ(read.entries[1].weight, 270);
    // 132.9 kcal over 270 g is about 49.22 per 100 g. The wider tolerance leaves room for rounding
    // on the way through the workbook.
    EXPECT_NEAR(read.entries[1].calo, (1.5 * 47 + 1.2 * 52) / 2.7, 0.01);
    EXPECT_EQ(read.entries[0].weight, 100);
    // The total written must belong to the 100 g to buy. The 248.75 kcal of the exact 99.5 g,
    // divided by 100 g, would come back as 248.75 and miss the tolerance.
    EXPECT_NEAR(read.entries[0].calo, 250, 0.01);
}

// Guards two things at once: that opening recipes finishes in reasonable time, and that cutting
// the circle short somewhere neither drops nor doubles grams.
TEST(ShoppingList, AWebOfRecipesContainingEachOtherManyTimesOverEndsAndLosesNoGram) {
    // Each recipe holds the next twice and the last holds the first: opened blindly, 2^40 paths.
    // Without cooked weights every gram planned is one gram bought, whatever becomes a dish.
    constexpr int depth = 40;
    QHash<QString, Shopping::Recipe> recipes;
    for (int i = 0; i < depth; ++i) {
        // The remainder closes the circle: layer 39 points back to layer 0.
        const QString next = QStringLiteral("Слой %1").arg((i + 1) % depth);
        // With no cooked weight the 31 g of ingredients stand for it, so each opened layer passes
        // on 30/31 of its grams and leaves 1/31 as salt.
        recipes.insert(Shopping::foldedName(QStringLiteral("Слой %1").arg(i)),
                       {0,
                        {makeEat(next, 10, 1, 1, 1, 1), makeEat(next, 20, 1, 1, 1, 1),
                         makeEat(QStringLiteral("Соль"), 1, 0, 0, 0, 0)}});
    }
    const QList<ShoppingRow> rows = Shopping::build({makeEat(QStringLiteral("Слой 0"), 1000, 1, 1, 1, 1)},
                                                    recipes, Shopping::RecipeView::Ingredients);
    // Adds the exact grams, because whole rounds each row up and its sum could exceed what was
    // planned.
    double grams = 0;
    for (const ShoppingRow& row : rows)
        grams += row.grams;
    EXPECT_NEAR(grams, 1000, 1e-6);
    EXPECT_FALSE(rows.isEmpty());
}

// A tick belongs to a range and to a row as it was when ticked. The test saves ticks once, then
// loads them against changed rows to see which ones still hold.
TEST(ShoppingTicks, KeptPerRangeWhileTheirRowsStayTheSameAndAcrossRestarts) {
    TestFolder folder;
    // The last argument tells the dish view from the ingredient view. The two have different rows
    // for the same days, so their ticks must not mix.
    const QString week = ShoppingTicks::rangeKey(firstDay, firstDay + 6, false);
    const QString weekDishes = ShoppingTicks::rangeKey(firstDay, firstDay + 6, true);
    const auto rowsOf = [](const QList<Eat>& planned) {
        return Shopping::build(planned, {}, Shopping::RecipeView::Ingredients);
    };
    const Eat bread = makeEat(QStringLiteral("Хлеб"), 50, 1, 1, 1, 1);
    const Eat milk = makeEat(QStringLiteral("Молоко"), 500, 1, 1, 1, 1);
    const Eat cheese = makeEat(QStringLiteral("Сыр"), 30, 1, 1, 1, 1);
    const QList<ShoppingRow> rows = rowsOf({bread, milk, cheese});
    // Ticks are kept by folded name, here in capitals, while the rows keep the spelling of the
    // diary.
    const QSet<QString> ticked = {QStringLiteral("ХЛЕБ"), QStringLiteral("МОЛОКО")};
    // save returns an error message; an empty string means the ticks were written.
    ASSERT_EQ(ShoppingTicks(folder.path()).save(week, rows, ticked), QString());

    // A new object reads the file as a restarted program does.
    const ShoppingTicks restarted(folder.path());
    EXPECT_EQ(restarted.load(week, rows).ticked, ticked);
    EXPECT_TRUE(restarted.load(weekDishes, rows).ticked.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath(QStringLiteral("b4.db"))))
        << "ticks never go into the database";

    // More milk, cheese on another day, a new row: only the milk's tick goes.
    Eat moreMilk = milk;
    // Makes the milk 500 + 200 = 700 g on the same day, so only its grams change.
    moreMilk.weight = 200;
    Eat laterCheese = cheese;
    laterCheese.day = 1;
    const QList<ShoppingRow> changed =
        rowsOf({bread, milk, moreMilk, cheese, laterCheese, makeEat(QStringLiteral("Чай"), 5, 0, 0, 0, 0)});
    // The unchanged bread keeps its tick although other rows around it changed, and the new tea
    // row comes unticked.
    EXPECT_EQ(restarted.load(week, changed).ticked, QSet<QString>{QStringLiteral("ХЛЕБ")});
    // The row gone and come back as it was: ticked again.
    EXPECT_EQ(restarted.load(week, rows).ticked, ticked);
    // A row that now counts another day is another row to buy.
    Eat breadTomorrow = bread;
    breadTomorrow.day = 1;
    // Zero grams on another day: the bread stays at 50 g but goes from 1 day to 2, so this shows
    // that the day count alone is enough to drop a tick.
    breadTomorrow.weight = 0;
    EXPECT_EQ(restarted.load(week, rowsOf({breadTomorrow, bread, milk})).ticked,
              QSet<QString>{QStringLiteral("МОЛОКО")});

    // A file of ticks kept before each row had its own mark: they hold while the list is the same.
    const QByteArray older = QStringLiteral("{\"%1\":{\"list\":\"%2\",\"ticked\":[\"СЫР\"]}}")
                                 .arg(week, Shopping::signature(rows))
                                 .toUtf8();
    // This older form holds one signature for the whole list instead of a mark per row, so its
    // ticks stand or fall together. The changed list below loses them all.
    writeFile(restarted.path(), older);
    EXPECT_EQ(restarted.load(week, rows).ticked, QSet<QString>{QStringLiteral("СЫР")});
    EXPECT_TRUE(restarted.load(week, changed).ticked.isEmpty());

    // Old ranges make room for new ones; the range just saved stays.
    ASSERT_EQ(restarted.save(week, rows, ticked), QString());
    // Saves five ranges more than the limit, each under its own key, so the week saved before them
    // has to go. The last key, with i = rangeLimit + 4, is the one checked to be still there.
    for (int i = 0; i < ShoppingTicks::rangeLimit + 5; ++i)
        restarted.save(ShoppingTicks::rangeKey(firstDay + 10 + i, firstDay + 16 + i, false), rows,
                       {QStringLiteral("ХЛЕБ")});
    EXPECT_TRUE(restarted.load(week, rows).ticked.isEmpty()) << "the oldest range went";
    EXPECT_FALSE(restarted
                     .load(ShoppingTicks::rangeKey(firstDay + 10 + ShoppingTicks::rangeLimit + 4,
                                                   firstDay + 16 + ShoppingTicks::rangeLimit + 4, false),
                           rows)
                     .ticked.isEmpty());
}

// The damaged file speaks of another range than the one loaded. Setting it aside whole, not
// emptying or replacing it, is what keeps those other ticks recoverable.
TEST(ShoppingTicks, AFileThatCannotBeTakenUpIsSetAsideAndToldAndTheOtherRangesTicksStayInIt) {
    const QString week = ShoppingTicks::rangeKey(firstDay, firstDay + 6, false);
    const QString other = ShoppingTicks::rangeKey(firstDay + 7, firstDay + 13, false);
    const QList<ShoppingRow> rows = Shopping::build({makeEat(QStringLiteral("Хлеб"), 50, 1, 1, 1, 1)}, {},
                                                    Shopping::RecipeView::Ingredients);
    // Another range's ticks in a file one byte over the limit: valid, but no file this program writes.
    QByteArray tooLarge = QStringLiteral("{\"%1\":{\"rows\":{\"СЫР\":\"30/1/0\"}}}").arg(other).toUtf8();
    // JSON allows trailing spaces, so the padding leaves the content valid and makes the size,
    // exactly one byte over, the only reason to refuse it.
    tooLarge += QByteArray(ShoppingTicks::sizeLimit + 1 - tooLarge.size(), ' ');
    const struct {
        const char* what;
        QByteArray bytes; // empty: a pipe in place of the file
    } cases[] = {
        {"not JSON", QStringLiteral("{\"%1\":{\"rows\":{\"СЫР\"").arg(other).toUtf8()},
        {"JSON but no ticks", "[1, 2, 3]"},
        {"a range that is no ticks", QStringLiteral("{\"%1\":{\"rows\":[\"СЫР\"]}}").arg(other).toUtf8()},
        {"larger than the limit", tooLarge},
        {"a pipe", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        const ShoppingTicks ticks(folder.path());
        // Declared outside the branch so that the pipe stays in place for the rest of this round.
        std::unique_ptr<PipeInPlace> pipe;
        if (c.bytes.isEmpty())
            pipe = std::make_unique<PipeInPlace>(ticks.path());
        else
            writeFile(ticks.path(), c.bytes);

        const ShoppingTicks::Loaded loaded = ticks.load(week, rows);
        if (pipe) {
            // Opening a pipe for reading normally blocks until someone writes to it. load has to
            // notice that it is no regular file before opening it, or the program would hang.
            EXPECT_FALSE(pipe->released()) << "the pipe was opened and waited on";
        }
        EXPECT_TRUE(loaded.ticked.isEmpty());
        EXPECT_TRUE(
            loaded.message.startsWith(QStringLiteral("Отметки списка покупок повреждены и не прочитаны")))
            << loaded.message.toStdString();
        // Moved aside whole, under the name the message gives.
        const QStringList aside =
            QDir(folder.path())
                .entryList({QStringLiteral("shopping-ticks-damaged-*.json")}, QDir::System | QDir::Files);
        // QDir::System is in the filter because a pipe is not a regular file and QDir::Files alone
        // would not list it. There must be exactly one match before aside[0] is used.
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(loaded.message.contains(aside[0])) << loaded.message.toStdString();
        // Only real files are compared by content; reading the pipe could wait forever.
        if (!pipe) {
            EXPECT_EQ(readFile(QDir(folder.path()).filePath(aside[0])), c.bytes);
        }
        // The original name has to be free again, or the save below would meet the same damage.
        EXPECT_FALSE(QFileInfo::exists(ticks.path()));

        // The next tick starts a sound file.
        EXPECT_EQ(ticks.save(week, rows, {QStringLiteral("ХЛЕБ")}), QString());
        EXPECT_EQ(ticks.load(week, rows).ticked, QSet<QString>{QStringLiteral("ХЛЕБ")});
        // The damage is told once: after the file was moved and a new one written, loading reports
        // nothing.
        EXPECT_TRUE(ticks.load(week, rows).message.isEmpty());
    }
}

// Differs from a damaged file: when the file cannot be opened, nothing is known about its content,
// so it is neither moved aside nor replaced, and saving is refused.
TEST(ShoppingTicks, AFileThatCannotBeOpenedIsNeverWrittenOver) {
    // A folder in place of the file (no permission would do, but the tests may run as root).
    TestFolder folder;
    const ShoppingTicks ticks(folder.path());
    ASSERT_TRUE(QDir().mkpath(ticks.path()));
    // A file inside shows afterwards that the folder was left untouched, and keeps it from being
    // removed as an empty one.
    writeFile(QDir(ticks.path()).filePath(QStringLiteral("kept")), "ticks");
    const QString week = ShoppingTicks::rangeKey(firstDay, firstDay + 6, false);
    const QList<ShoppingRow> rows = Shopping::build({makeEat(QStringLiteral("Хлеб"), 50, 1, 1, 1, 1)}, {},
                                                    Shopping::RecipeView::Ingredients);

    const ShoppingTicks::Loaded loaded = ticks.load(week, rows);
    EXPECT_TRUE(loaded.ticked.isEmpty());
    EXPECT_TRUE(loaded.message.startsWith(QStringLiteral("Не удалось прочитать отметки списка покупок")))
        << loaded.message.toStdString();
    const QString refused = ticks.save(week, rows, {QStringLiteral("ХЛЕБ")});
    // save gives the same reason as load instead of reporting success, so the user learns that the
    // tick was not kept.
    EXPECT_EQ(refused, loaded.message);
    EXPECT_EQ(readFile(QDir(ticks.path()).filePath(QStringLiteral("kept"))), "ticks");
    // The exact list also rules out a file set aside and a temporary file left behind by the
    // refused save.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("shopping-ticks.json")});
}

// Fills the file until older ranges must go for its size, then checks that what was written can be
// read back, right up to the exact limit.
TEST(ShoppingTicks, TheFileIsWrittenWithinTheLimitItIsReadWith) {
    TestFolder folder;
    const ShoppingTicks ticks(folder.path());
    // Long names ticked: each range takes about 60 kB, so the limit comes before the range count.
    QList<Eat> planned;
    QSet<QString> all;
    for (int i = 0; i < 75; ++i) {
        // The letter takes two bytes in UTF-8, so a name is a little over 800 bytes and 75 of them
        // make about 60 kB.
        const QString name = QStringLiteral("Продукт %1 ").arg(i) + QString(400, QChar(u'ж'));
        planned.append(makeEat(name, 10, 1, 1, 1, 1));
        all.insert(Shopping::foldedName(name));
    }
    const QList<ShoppingRow> rows = Shopping::build(planned, {}, Shopping::RecipeView::Ingredients);
    const int ranges = 40;
    // Makes sure that the size limit, not the limit on the number of ranges, is what drops ranges
    // here. Raising the number of ranges past rangeLimit would spoil the test.
    ASSERT_LT(ranges, ShoppingTicks::rangeLimit);
    for (int i = 0; i < ranges; ++i)
        ASSERT_EQ(ticks.save(ShoppingTicks::rangeKey(firstDay + i, firstDay + i + 6, false), rows, all),
                  QString());
    const qint64 size = QFileInfo(ticks.path()).size();
    EXPECT_LE(size, ShoppingTicks::sizeLimit);
    // Dropping one range at a time leaves less than about one range of free room. A file under
    // nine tenths of the limit would mean that more ticks were thrown away than necessary.
    EXPECT_GT(size, ShoppingTicks::sizeLimit * 9 / 10) << "older ranges went only as far as needed";

    const QString newest = ShoppingTicks::rangeKey(firstDay + ranges - 1, firstDay + ranges + 5, false);
    const ShoppingTicks::Loaded loaded = ticks.load(newest, rows);
    EXPECT_TRUE(loaded.message.isEmpty()) << loaded.message.toStdString();
    EXPECT_EQ(loaded.ticked, all);
    EXPECT_TRUE(ticks.load(ShoppingTicks::rangeKey(firstDay, firstDay + 6, false), rows).ticked.isEmpty())
        << "the oldest range made room";

    // A file of exactly the limit is read.
    QByteArray atLimit = readFile(ticks.path());
    // Spaces after the JSON bring the file to exactly sizeLimit without changing its meaning.
    // Together with the test one byte over, this pins the limit as inclusive.
    atLimit += QByteArray(ShoppingTicks::sizeLimit - atLimit.size(), ' ');
    writeFile(ticks.path(), atLimit);
    EXPECT_EQ(ticks.load(newest, rows).ticked, all);
    // Still under its own name, so it was read and not set aside as damaged.
    EXPECT_TRUE(QFileInfo::exists(ticks.path()));
}

TEST(ShoppingList, SignatureChangesWithGramsDaysAndNamesOnly) {
    const QList<ShoppingRow> rows = Shopping::build(
        {makeEat(QStringLiteral("Хлеб"), 50, 1, 1, 1, 1), makeEat(QStringLiteral("Сыр"), 30, 1, 1, 1, 1)}, {},
        Shopping::RecipeView::Ingredients);
    QList<ShoppingRow> more = rows;
    // Only whole is raised and grams stays as it was, so the signature has to follow the whole
    // grams that are shown.
    more[0].whole += 1;
    QList<ShoppingRow> otherValues = rows;
    otherValues[0].calo = 999; // values are no part of what is bought
    EXPECT_NE(Shopping::signature(rows), Shopping::signature(more));
    EXPECT_EQ(Shopping::signature(rows), Shopping::signature(otherValues));
    EXPECT_NE(Shopping::signature(rows), Shopping::signature({}));
}

// Adds a ration of two entries to seven days, one of them already in use. Entries already there
// must stay, and the days on either side must not be touched.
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

    // The count of 7 covers firstDay to firstDay + 6. The busy days at -1 and +7 sit right next to
    // it and would reveal a bound off by one.
    EXPECT_EQ(RationOnDays::daysWithEntries(s.database, firstDay, 7), QList<std::int64_t>{firstDay + 2});
    // The Russian word follows the total number of days, not the busy ones: "7 дней" but "21 дня".
    EXPECT_EQ(RationOnDays::question(1, 7),
              QStringLiteral("На 1 из 7 дней уже есть записи. Добавить к ним?"));
    EXPECT_EQ(RationOnDays::question(3, 21),
              QStringLiteral("На 3 из 21 дня уже есть записи. Добавить к ним?"));

    // The result is the number of entries written: 2 entries on each of 7 days.
    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 7), 14);
    for (int i = 0; i < 7; ++i) {
        const QList<Eat> day = s.stores.day.loadDayEntries(firstDay + i).entries;
        SCOPED_TRACE(i);
        // The day at offset 2 also keeps its coffee, so it has three entries. The soup is last
        // there too, since its slot 2 comes after slot 0.
        ASSERT_EQ(day.size(), i == 2 ? 3 : 2);
        EXPECT_EQ(day.last().name, QStringLiteral("Суп"));
        EXPECT_EQ(day.last().clock, 2);
    }
    for (const std::int64_t outside : {firstDay - 1, firstDay + 7}) {
        SCOPED_TRACE(outside - firstDay);
        EXPECT_EQ(s.stores.day.loadDayEntries(outside).entries.size(), 1); // its own entry alone
    }

    // Counts the whole table, so an entry written to a day nobody thought to look at would be
    // noticed as well.
    const auto count = [&] {
        return Sql::rawQuery(s.database.connection(), QStringLiteral("select count(*) as n from eat"))
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    };
    const int before = count();
    // Day counts of 0 and 32 are refused: nothing is written and the result is 0, without an
    // exception.
    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 0), 0);
    EXPECT_EQ(RationOnDays::addToDays(s.database, ration, firstDay, 32), 0);
    EXPECT_EQ(count(), before);
}

// The days before the failing one are written first, so they must be taken back when the error
// comes. In SQLite raise(abort) undoes only the failing statement; undoing the earlier days
// depends on addToDays working in one transaction. A temp trigger exists only on the connection
// that created it, so it has to be set on the one addToDays uses.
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

// Reads the pages back as plain text. The tick is given as a folded name and must find the row
// "Сыр", leaving the bread with the one empty box; 30.2 g is printed as 31.
TEST(PrintedPages, HoldEveryRowWithItsBoxAndGrams) {
    const QList<ShoppingRow> rows = Shopping::build({makeEat(QStringLiteral("Хлеб <ржаной>"), 50, 1, 1, 1, 1),
                                                     makeEat(QStringLiteral("Сыр"), 30.2, 1, 1, 1, 1)},
                                                    {}, Shopping::RecipeView::Ingredients);
    const QString page =
        PrintedPages::shoppingList(QStringLiteral("Список"), rows, {QStringLiteral("СЫР")}).plainText();
    // Inserted as HTML without escaping, the part in angle brackets would be taken for a tag and
    // vanish from the plain text.
    EXPECT_TRUE(page.contains(QStringLiteral("Хлеб <ржаной>"))) << "a name is text, never markup";
    EXPECT_TRUE(page.contains(QStringLiteral("31 г")));
    EXPECT_EQ(page.count(QChar(PrintedPages::emptyBox)), 1);
    EXPECT_EQ(page.count(QChar(PrintedPages::tickedBox)), 1);

    const QString day = PrintedPages::entryList(QStringLiteral("День"),
                                                {makeEat(QStringLiteral("Суп"), 300, 3, 2, 5, 50, 2),
                                                 makeEat(QStringLiteral("Омлет"), 150, 10, 10, 1, 150, 0)})
                            .plainText();
    // The soup is passed first although its slot is later. The omelette standing between the two
    // headings shows that the page sorts and groups the entries by slot.
    EXPECT_LT(day.indexOf(QStringLiteral("Завтрак")), day.indexOf(QStringLiteral("Омлет")));
    EXPECT_LT(day.indexOf(QStringLiteral("Омлет")), day.indexOf(QStringLiteral("Обед")));
    // The day's total: 300 g at 50 kcal per 100 g is 150, and 150 g at 150 is 225.
    EXPECT_TRUE(day.contains(QStringLiteral("375.0 ккал")));
}

TEST(PrintedPages, ADayTitleHasItsYearAndAPdfNameKeepsTheWholeTitle) {
    // 2024-03-05 was a Tuesday; whatever today is, a printed day is named by its date.
    const std::int64_t day = DayArithmetic::dayNumber(QDate(2024, 3, 5), QTimeZone::systemTimeZone());
    EXPECT_EQ(PrintedPages::dayTitle(day), QStringLiteral("План питания: 05 марта 2024, Вт."));
    const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    // The current year is printed as well; it is not left out as obvious.
    EXPECT_TRUE(PrintedPages::dayTitle(today).contains(QString::number(QDate::currentDate().year())));

    // Characters that file names cannot hold on some systems are removed or become a space, with
    // no double spaces left: the slash and the line break each turn into one space, while the
    // colon, quotes and question mark go. The full stop after "Вт" is dropped before the
    // extension. A title of dots alone leaves nothing, so a fixed name is used.
    const struct {
        QString title;
        QString file;
    } names[] = {
        {Shopping::title(day, day + 6), QStringLiteral("Список покупок 05.03.2024 – 11.03.2024.pdf")},
        {Shopping::title(day, day), QStringLiteral("Список покупок на 05.03.2024.pdf")},
        {PrintedPages::dayTitle(day), QStringLiteral("План питания 05 марта 2024, Вт.pdf")},
        {QStringLiteral("Рацион питания: Будни/выходные\nи \"праздники\"?"),
         QStringLiteral("Рацион питания Будни выходные и праздники.pdf")},
        {QStringLiteral("..."), QStringLiteral("Pelmora.pdf")},
    };
    for (const auto& n : names)
        EXPECT_EQ(PrintedPages::pdfFileName(n.title), n.file);
    // A ration's longest name still makes a file name a file system takes.
    const QString longest =
        PrintedPages::pdfFileName(QStringLiteral("Рацион питания: ") + QString(500, QChar(u'щ')));
    // Common file systems limit a name to 255 bytes, not characters, and 500 of these letters take
    // 1000 bytes in UTF-8. The check below shows that the cut falls between letters and spares the
    // extension.
    EXPECT_LE(longest.toUtf8().size(), 255);
    EXPECT_TRUE(longest.endsWith(QStringLiteral("щщ.pdf")));
}
