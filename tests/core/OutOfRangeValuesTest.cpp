// Values no diary holds, written by another program: every reader of a row takes them for the
// same value and tells the row once.

#include "OutOfRangeRows.h"
#include "TestSupport.h"
#include "core/nutrition/EntryListModel.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "core/profile/CalorieLimit.h"
#include "core/profile/ProfileUpdate.h"
#include "core/shopping/ShoppingList.h"
#include "core/stats/DiaryStatistics.h"
#include "core/stats/StatisticsTexts.h"
#include "core/store/DamagedValues.h"
#include "core/store/RecordRow.h"
#include "core/store/ValueRanges.h"

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// "place — problem", or nothing when the row is sound.
QStringList toldAs(const QString& place, const char* problem) {
    // An empty problem gives an empty list, so comparing it with takeNew() also proves that
    // nothing was told. The problem must not be null, as its first character is read.
    return *problem ? QStringList{place + QStringLiteral(" — ") + QString::fromUtf8(problem)} : QStringList();
}

// What a list of one entry holds: its kcal, as a day or a recipe sums it.
double kcalOf(const Eat& entry) {
    return Portion::of(entry).kcal;
}

// The two sides multiply and divide in their own order, so their last digits may differ. The
// tolerance is relative for large amounts, 0.005 for 5000000, and stays at 1e-9 for amounts up to
// 1, where a relative one would shrink to nothing at zero.
void expectSameAmount(double shopped, double read) {
    EXPECT_NEAR(shopped, read, 1e-9 * std::max(1.0, std::fabs(read)));
}

// Another program's statement on the database file, made at the first use of its connection.
void writeOther(TestDatabase& s, const std::string& sql) {
    // Without this call the second connection could find no file, and since it is opened without
    // the create flag, it would throw. That connection closes on return, so its statement is
    // already committed when the test reads.
    s.database.connection();
    SQLite::Database other(s.database.path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec(sql);
}

} // namespace

// Each case writes one damaged value into a day, a ration and a recipe, then reads it back through
// the stores, the statistics and the shopping list. All cases share one database, so days, names,
// recipe and ration are made from the index to keep them apart. forget() comes before each reader
// because a row is told once: without it, a later reader would have nothing left to tell and its
// check would fail.
TEST(OutOfRangeValues, EveryReaderOfAnEntryTakesTheSameValueAndTellsItsRowOnce) {
    TestDatabase s;
    Connection& db = s.database.connection();
    const QList<OutOfRangeEntry>& cases = outOfRangeEntries();
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const OutOfRangeEntry& c = cases[i];
        SCOPED_TRACE(c.what);
        // Days far enough apart for 30 days of statistics to hold one of them alone.
        const std::int64_t day = 20000 + 100 * i;
        // The recipe's day must stay out of the statistics as well. For i = 1 the diary day is
        // 20100, and the nearest earlier day with an entry is 20050, the recipe day of i = 0,
        // which is more than 30 days back.
        const std::int64_t recipeDay = day + 50;
        const QString food = QStringLiteral("Продукт %1").arg(i);
        const QString ingredient = QStringLiteral("Ингредиент %1").arg(i);
        Name4 header;
        header.name = QStringLiteral("Рецепт %1").arg(i);
        header.weight = 100; // so 100 g of the dish buy the ingredient's own grams
        // Created without ingredients, as the ration below is without entries, so the damaged row
        // written later is the only one each of them holds.
        const std::int64_t recipe = s.stores.recipes.createRecipe(header, {});
        const std::int64_t ration =
            s.stores.rations.createRation(TemplateName{0, QStringLiteral("Рацион %1").arg(i), {}, {}}, {});
        // The entry carries the recipe's name, and nothing else here ties the two together. Its
        // own values per 100 g must not show up in the shopping list, which is to hold the
        // ingredient instead.
        Eat dish = makeEat(header.name, 100, 1, 1, 1, 100, 2);
        dish.day = recipeDay;
        s.stores.day.saveEntry(dish);
        // The third argument is the owner of the row: the day number for eat, the ration's id for
        // eat2 and the recipe's id for eat4.
        writeOutOfRange(s.database.path(), QStringLiteral("eat"), day, food, c);
        writeOutOfRange(s.database.path(), QStringLiteral("eat2"), ration, food, c);
        writeOutOfRange(s.database.path(), QStringLiteral("eat4"), recipe, ingredient, c);
        const QString onTheDay = RecordRow::quoted(food) + QStringLiteral(" за ") + RecordRow::date(day);
        const QString inTheRecipe = RecordRow::quoted(ingredient) + QStringLiteral(" в рецепте");

        DamagedValues::forget();
        const QList<Eat> dayEntries = s.stores.day.loadDayEntries(day).entries;
        ASSERT_EQ(dayEntries.size(), 1);
        EXPECT_EQ(columnValue(dayEntries[0], c.column), c.read);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(onTheDay, c.told));
        EntryListModel dayList(ListMode::Day);
        dayList.setEntries(dayEntries);
        EXPECT_EQ(dayList.count(), 1) << "shown and counted in its slot";

        DamagedValues::forget();
        const QList<Eat> rationEntries = s.stores.rations.loadEntries(ration);
        ASSERT_EQ(rationEntries.size(), 1);
        EXPECT_EQ(columnValue(rationEntries[0], c.column), c.read);
        EXPECT_EQ(DamagedValues::takeNew(),
                  toldAs(RecordRow::quoted(food) + QStringLiteral(" в рационе"), c.told));
        EntryListModel rationList(ListMode::Ration);
        rationList.setEntries(rationEntries);
        EXPECT_EQ(rationList.count(), 1);

        DamagedValues::forget();
        const QList<Eat> ingredients = s.stores.recipes.loadEntries(recipe);
        ASSERT_EQ(ingredients.size(), 1);
        // A recipe has expectations of its own, readInRecipe and toldInRecipe, since the same
        // stored value may be read differently there than in a day or a ration.
        EXPECT_EQ(columnValue(ingredients[0], c.column), c.readInRecipe);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(inTheRecipe, c.toldInRecipe));
        EntryListModel recipeList(ListMode::Recipe);
        recipeList.setEntries(ingredients);
        EXPECT_EQ(recipeList.count(), 1);

        DamagedValues::forget();
        const DiaryStatistics stats = DiaryStatistics::load(db, StatsRange::Days30, day, 1800);
        ASSERT_EQ(stats.calories.size(), 1);
        EXPECT_EQ(stats.calories[0].day, day);
        // The statistics are compared with the sum of the day's list rather than with a fixed
        // number, so the two must treat the damaged value alike.
        EXPECT_DOUBLE_EQ(stats.calories[0].kcal, dayList.kcal());
        EXPECT_FALSE(StatisticsTexts::caloriesSummary(stats).join(u' ').contains(QStringLiteral("inf")));
        // The statistics read a day's weights and kcal alone: only damage there is theirs to tell.
        const bool energy = std::strcmp(c.column, "weight") == 0 || std::strcmp(c.column, "calo") == 0;
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(onTheDay, energy ? c.told : ""));

        DamagedValues::forget();
        const QList<ShoppingRow> bought = Shopping::load(db, day, day, Shopping::RecipeView::Ingredients);
        // An assertion rather than an expectation, because the lines below index the first row.
        ASSERT_EQ(bought.size(), 1);
        EXPECT_EQ(bought[0].grams, dayEntries[0].weight);
        // Shopping rows keep values per 100 g, so the amount bought is grams / 100 times the
        // value: 250 g at 40 kcal make 100 kcal, which must equal the portion of the diary entry.
        expectSameAmount(bought[0].grams / 100 * bought[0].calo, kcalOf(dayEntries[0]));
        expectSameAmount(bought[0].grams / 100 * bought[0].prote, Portion::of(dayEntries[0]).protein);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(onTheDay, c.told));

        // 100 g of the dish planned: its ingredient as the recipe reads it.
        DamagedValues::forget();
        const QList<ShoppingRow> cooked =
            Shopping::load(db, recipeDay, recipeDay, Shopping::RecipeView::Ingredients);
        ASSERT_EQ(cooked.size(), 1);
        EXPECT_EQ(cooked[0].name, ingredient);
        // Compared without a tolerance: 100 g eaten of a dish weighing 100 g is a factor of
        // exactly 1.
        EXPECT_EQ(cooked[0].grams, ingredients[0].weight);
        expectSameAmount(cooked[0].grams / 100 * cooked[0].calo, kcalOf(ingredients[0]));
        expectSameAmount(cooked[0].grams / 100 * cooked[0].fat, Portion::of(ingredients[0]).fat);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(inTheRecipe, c.toldInRecipe));
    }
}

// The two messages mark different limits. 250.1 and -80 are readable numbers outside the range,
// while infinity and 1e300 are told as unreadable, although 1e300 is still a finite double. 250
// itself is accepted, so the upper bound belongs to the range.
TEST(OutOfRangeValues, ABodyWeightNoScaleShowsIsNoWeighing) {
    const struct {
        const char* what;
        const char* value;
        double read;
        const char* told;
    } cases[] = {
        {"above the dialog's largest", "250.1", 0, "значение «вес» вне допустимых пределов и принято за 0"},
        {"negative", "-80", 0, "значение «вес» вне допустимых пределов и принято за 0"},
        {"infinite", "9e999", 0, "значение «вес» не читается и принято за 0"},
        {"300 digits", "1e300", 0, "значение «вес» не читается и принято за 0"},
        {"the dialog's largest", "250", 250, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case, as all of them write the same two days.
        TestDatabase s;
        constexpr std::int64_t weighed = 1000;
        constexpr std::int64_t damaged = 1010;
        // The value is pasted in as SQL text instead of being bound, so that SQLite parses the
        // literal itself and turns 9e999 into infinity. The sound weighing of 70 lies ten days
        // earlier, inside the 30 days read below.
        writeOther(s, "insert into notes (day, weight, water, note) values (1000, 70, 0, ''), (1010, " +
                          std::string(c.value) + ", 0, '')");
        const QString place = QStringLiteral("веса тела за ") + RecordRow::date(damaged);

        DamagedValues::forget();
        EXPECT_EQ(s.stores.day.loadNotes(damaged).weight, c.read);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(place, c.told));

        DamagedValues::forget();
        const DiaryStatistics stats =
            DiaryStatistics::load(s.database.connection(), StatsRange::Days30, damaged, 0);
        QList<double> weights;
        for (const WeightPoint& point : stats.weights)
            weights << point.weight;
        // A weighing read as 0 must give no point at all, not a point at zero. The extra
        // parentheses keep the comma inside the braces from splitting the macro's arguments.
        EXPECT_EQ(weights, (c.read > 0 ? QList<double>{70, c.read} : QList<double>{70}));
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(place, c.told));

        // A damaged weighing before every other day does not stretch «Всё» back to it.
        writeOther(s, "update notes set day = 900 where day = 1010");
        // The row is moved, not added, so two weighings remain: days 900 and 1000. The first day
        // is 900 when the moved weight is the sound 250, and 1000 when it is read as 0. This step
        // comes last because it takes the row away from the day checked above.
        EXPECT_EQ(DiaryStatistics::firstDiaryDay(s.database.connection()), c.read > 0 ? 900 : weighed);
    }
}

TEST(OutOfRangeValues, AProfileValueNoDialogTakesReadsAsZero) {
    const struct {
        const char* what;
        const char* column;
        const char* value;
        double read;
        const char* told;
    } cases[] = {
        {"a limit of 10^18", "limitCalo", "1000000000000000000", 0,
         "значение «лимит калорий» вне допустимых пределов и принято за 0"},
        {"a negative fat share", "normFat", "-50", 0,
         "значение «норма жиров» вне допустимых пределов и принято за 0"},
        {"a share above the dialog's", "normCarb", "500.5", 0,
         "значение «норма углеводов» вне допустимых пределов и принято за 0"},
        {"an age of 500 years", "age", "500", 0, "значение «возраст» вне допустимых пределов и принято за 0"},
        {"a negative height", "height", "-1", 0, "значение «рост» вне допустимых пределов и принято за 0"},
        {"a weight of a ton", "weight", "1000", 0, "значение «вес» вне допустимых пределов и принято за 0"},
        {"an infinite protein share", "normProto", "9e999", 0,
         "значение «норма белков» не читается и принято за 0"},
        // What the formula gives for a small old woman, kept when the computation is switched off.
        {"a computed limit below zero", "limitCalo", "-900", -900, ""},
        {"the largest shares", "normFat", "500", 500, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDatabase s;
        // Starts from a sound profile, replacing a row with id 1 if there is one, so that the
        // single column changed next is the only thing that can be told.
        writeOther(s, "insert or replace into profile (id, name, gender, age, height, weight, mobile, "
                      "dream, limitCalo, autoCalo, normProto, normFat, normCarb) values "
                      "(1, 'Я', 0, 30, 170, 65, 0, 1, 1800, 0, 30, 20, 50)");
        // A column name cannot be bound as a parameter, and the value has to reach SQLite as a
        // literal for 9e999 to become infinite.
        writeOther(s, std::string("update profile set ") + c.column + " = " + c.value);
        DamagedValues::forget();
        const Profile profile = ProfileUpdate::load(s.stores.profile);
        // Going through the row map lets one table of cases address any field by its column name.
        const RowMap row = profile.toRow();
        EXPECT_EQ(row.value(QString::fromLatin1(c.column)).toDouble(), c.read);
        EXPECT_EQ(DamagedValues::takeNew(), toldAs(QStringLiteral("профиля «Я»"), c.told));
        // Two hyphens in a row would betray a negative number printed after a dash or minus. The
        // -900 case matters here too, since that limit is kept as it is.
        EXPECT_FALSE(NutritionFormat::planBalance(profile).contains(QStringLiteral("--")))
            << NutritionFormat::planBalance(profile).toStdString();
    }
}

// Age, height and weight are tried only at the ends of their ranges, which covers the values
// between as long as the formula rises or falls steadily in each. Gender, mobile and dream are
// tried at each listed value, which makes 2 * 2 * 2 * 2 * 6 * 3 = 288 profiles. If the formula or
// one of these ranges changes, this test shows whether calorieLimit has to widen; otherwise a
// limit the program computed itself would be read back as 0.
TEST(OutOfRangeValues, TheLimitsRangeHoldsEveryLimitTheProfilesFormulaGives) {
    // The profile at every corner of its fields' ranges: what it computes, it stores.
    for (const std::int64_t gender : {0, 1})
        for (const double age : {ValueRanges::age.lowest, ValueRanges::age.highest})
            for (const double height : {ValueRanges::height.lowest, ValueRanges::height.highest})
                for (const double weight :
                     {ValueRanges::profileWeight.lowest, ValueRanges::profileWeight.highest})
                    for (std::int64_t mobile = 0; mobile <= 5; ++mobile)
                        for (std::int64_t dream = 0; dream <= 2; ++dream) {
                            Profile profile;
                            profile.gender = gender;
                            // The bounds are doubles while the field is whole, so a bound with a
                            // fraction would be cut here and the corner missed.
                            profile.age = static_cast<std::int64_t>(age);
                            profile.height = static_cast<std::int64_t>(height);
                            profile.weight = weight;
                            profile.mobile = mobile;
                            profile.dream = dream;
                            const double limit = static_cast<double>(CalorieLimit::calculatedLimit(profile));
                            EXPECT_TRUE(ValueRanges::calorieLimit.holds(limit))
                                << profile.toString().toStdString();
                        }
    // And every limit the dialog takes.
    EXPECT_TRUE(ValueRanges::calorieLimit.holds(5000));
}
