/*
 * Checks how the record types read a row and give one back: which default a null or absent value
 * takes, which values count as damaged and in what words that is told, and which columns go out in
 * which order. Rows are built by hand as RowMaps, so no database is opened. Damaged values are
 * gathered in DamagedValues, a state that outlives the single read: takeNew() hands over what was
 * not told yet and forget() makes it start again, so the order of calls matters.
 */
#include "core/app/NameCap.h"
#include "core/store/DamagedValues.h"
#include "core/store/Eat.h"
#include "core/store/EntryRow.h"
#include "core/store/Food.h"
#include "core/store/Name4.h"
#include "core/store/Notes.h"
#include "core/store/Profile.h"
#include "core/store/TemplateName.h"

#include <functional>
#include <gtest/gtest.h>

TEST(Records, NullValuesTakeTheirDefaults) {
    const RowMap nullNotes{{"day", 5}, {"weight", QVariant()}, {"water", QVariant()}, {"note", QVariant()}};
    const Notes notes = Notes::fromRow(nullNotes);
    EXPECT_EQ(notes.note, QString());
    EXPECT_EQ(notes.weight, 0);
    EXPECT_EQ(notes.day, 5);

    const RowMap nullName{{"id", 3},    {"day", QVariant()}, {"name", QVariant()}, {"prote", 1},
                          {"fat", 2.5}, {"carb", 3},         {"calo", 4}};
    const Eat eat = Eat::fromRow(nullName);
    EXPECT_EQ(eat.name, QStringLiteral(" "));
    EXPECT_EQ(eat.day, 0);
    EXPECT_EQ(eat.fat, 2.5);

    const Profile profile = Profile::fromRow(RowMap{{"id", 1}, {"name", QVariant()}});
    EXPECT_EQ(profile.name, QStringLiteral("?"));
    // Columns missing from the row take the norms 30, 20 and 50, which add up to 100; a damaged
    // norm reads as 0 instead, as a case of the next test shows.
    EXPECT_EQ(profile.normProto, 30);
    EXPECT_EQ(profile.normFat, 20);
    EXPECT_EQ(profile.normCarb, 50);
    EXPECT_EQ(profile.age, 0);
    EXPECT_EQ(profile.weightProto, 1.0);

    // A recipe's missing id stays absent, but Food below has a plain number for its id and reads
    // 0.
    EXPECT_FALSE(Name4::fromRow(RowMap{}).id.has_value());
    EXPECT_EQ(Name4::fromRow(RowMap{}).desc, QStringLiteral(" "));
    EXPECT_EQ(TemplateName::fromRow(RowMap{}).ratio, QStringLiteral(" "));
    EXPECT_EQ(Food::fromRow(RowMap{{"prote", 1}, {"fat", 1}, {"carb", 1}, {"calo", 1}}).id, 0);
}

// Each case reads one row, expects 0 from it and compares the message word for word, then reads
// the row again and expects silence.
TEST(Records, ADamagedValueReadsAsZeroAndItsRowIsToldOnce) {
    // Earlier tests in the same process may have read damaged rows; what they left must not come
    // out of takeNew() here.
    DamagedValues::forget();
    const QString longName(NameCap::longest + 100, u'ы');
    // Neither weight nor calo is in the row, yet only calo is told: a missing weight is no damage.
    // Day 19800 counts from 1 January 1970 and gives 18.03.2024 in the message.
    const RowMap noCalo{{"id", 1}, {"day", 19800}, {"name", "Гречка"}, {"prote", 1}, {"fat", 1}, {"carb", 1}};
    const struct {
        const char* what;
        std::function<double()> read; // the damaged value as read
        const char* told;             // empty: nothing to tell
    } cases[] = {
        {"null kcal of a day's entry", [&] { return Eat::fromRow(noCalo).calo; },
         "«Гречка» за 18.03.2024 — значение «ккал» не читается и принято за 0"},
        {"text weight of a ration's entry",
         [] {
             // The table's name picks the words for the place: "eat2" gives «в рационе», "eat4"
             // below gives «в рецепте». No day is told.
             return EntryRow::read(RowMap{{"id", 2},
                                          {"weight", "heavy"},
                                          {"name", "Суп"},
                                          {"prote", 1},
                                          {"fat", 1},
                                          {"carb", 1},
                                          {"calo", 1}},
                                   QStringLiteral("eat2"))
                 .weight;
         },
         "«Суп» в рационе — значение «вес» не читается и принято за 0"},
        {"two values of a recipe's ingredient",
         [] {
             return EntryRow::read(RowMap{{"id", 3},
                                          {"name", "Мука"},
                                          {"prote", QByteArray("x")},
                                          {"fat", 1},
                                          {"carb", 1},
                                          {"calo", "много"}},
                                   QStringLiteral("eat4"))
                 .calo;
         },
         "«Мука» в рецепте — значения «белки», «ккал» не читаются и приняты за 0"},
        {"an endless number of a product",
         [] {
             // 1e308 is still a finite double, so a test for infinity alone would let it through.
             return Food::fromRow(RowMap{{"id", 4},
                                         {"name", "Сыр"},
                                         {"prote", 1},
                                         {"fat", 1e308},
                                         {"carb", 1},
                                         {"calo", 1}})
                 .fat;
         },
         "продукта «Сыр» — значение «жиры» не читается и принято за 0"},
        // Another program's huge negative numbers: no more a reading of a value than a huge one.
        {"a huge negative kcal of a product",
         [] {
             return Food::fromRow(RowMap{{"id", 7},
                                         {"name", "Масло"},
                                         {"prote", 1},
                                         {"fat", 1},
                                         {"carb", 1},
                                         {"calo", -1e300}})
                 .calo;
         },
         "продукта «Масло» — значение «ккал» не читается и принято за 0"},
        {"a huge negative weight of a day's entry",
         [] {
             return Eat::fromRow(RowMap{{"id", 8},
                                        {"day", 19800},
                                        {"weight", -1e300},
                                        {"name", "Кефир"},
                                        {"prote", 1},
                                        {"fat", 1},
                                        {"carb", 1},
                                        {"calo", 1}})
                 .weight;
         },
         "«Кефир» за 18.03.2024 — значение «вес» не читается и принято за 0"},
        {"a huge negative body weight",
         [] {
             return Notes::fromRow(RowMap{{"day", 19801}, {"weight", -1e300}}).weight;
         },
         "веса тела за 19.03.2024 — значение «вес» не читается и принято за 0"},
        {"a huge negative fat norm of the profile",
         [] {
             return Profile::fromRow(RowMap{{"id", 2}, {"name", "Он"}, {"normFat", -1e300}}).normFat;
         },
         "профиля «Он» — значение «норма жиров» не читается и принято за 0"},
        // Values no food, recipe or entry has: read as 0 like the unreadable ones, told apart.
        {"negative kcal of a product",
         [] {
             // Two kinds of bad number are told apart: -5 can be read but no product has it, so it
             // is out of limits, while -1e300 above is told as unreadable. Both read as 0.
             return Food::fromRow(
                        RowMap{
                            {"id", 9}, {"name", "Сок"}, {"prote", 1}, {"fat", 1}, {"carb", 1}, {"calo", -5}})
                 .calo;
         },
         "продукта «Сок» — значение «ккал» вне допустимых пределов и принято за 0"},
        {"a negative cooked weight of a recipe",
         [] {
             return Name4::fromRow(RowMap{{"id", 3}, {"name", "Плов"}, {"weight", -300}}).weight;
         },
         "рецепта «Плов» — значение «вес» вне допустимых пределов и принято за 0"},
        {"an unreadable, an impossible and a slot no day has in one entry",
         [] {
             // Three faults in one row make one message, the unreadable value first and then those
             // out of limits, though weight and clock come before calo in the row.
             const Eat eat = Eat::fromRow(RowMap{{"id", 10},
                                                 {"day", 19800},
                                                 {"clock", 9},
                                                 {"weight", -1},
                                                 {"name", "Чай"},
                                                 {"prote", 1},
                                                 {"fat", 1},
                                                 {"carb", 1},
                                                 {"calo", "много"}});
             // Weight and calo read as 0 and slot 9 becomes 4, the one told as «Ужин», so the sum
             // is 0 + 0 + (4 - 4) = 0.
             return eat.weight + eat.calo + double(eat.clock - 4);
         },
         "«Чай» за 18.03.2024 — значение «ккал» не читается и принято за 0; значение «вес» вне допустимых "
         "пределов и принято за 0; значение «приём пищи» вне допустимых пределов и принято за «Ужин»"},
        {"a fractional age",
         [] {
             // A fraction in a whole-number column is not rounded to 3 or 4; it counts as
             // unreadable.
             return double(Profile::fromRow(RowMap{{"id", 1}, {"name", "Я"}, {"age", 3.5}}).age);
         },
         "профиля «Я» — значение «возраст» не читается и принято за 0"},
        {"a body weight that is text",
         [] {
             return Notes::fromRow(RowMap{{"day", 19800}, {"weight", "восемьдесят"}}).weight;
         },
         "веса тела за 18.03.2024 — значение «вес» не читается и принято за 0"},
        {"a whole number stored as a real",
         [] {
             // 3.0 has no fraction and is taken as slot 3, so nothing is told; 3 - 3 gives the 0
             // the loop expects.
             return double(Eat::fromRow(RowMap{{"id", 5},
                                               {"clock", 3.0},
                                               {"prote", 1},
                                               {"fat", 1},
                                               {"carb", 1},
                                               {"calo", 1}})
                               .clock) -
                    3;
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(), 0);
        const QStringList told = DamagedValues::takeNew();
        EXPECT_EQ(told, *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList());
        // A new case needs a row of its own: one already told stays quiet until forget().
        c.read(); // the same row again, on the next rebuild of its page
        EXPECT_EQ(DamagedValues::takeNew(), QStringList());
    }

    // A name beyond the longest is cut; a number in a text column reads as its digits.
    const Eat longEntry = Eat::fromRow(RowMap{
        {"id", 6}, {"day", 19800}, {"name", longName}, {"prote", 1}, {"fat", 1}, {"carb", 1}, {"calo", 1}});
    EXPECT_EQ(longEntry.name, longName.left(NameCap::longest));
    EXPECT_EQ(Notes::fromRow(RowMap{{"day", 1}, {"note", 7}}).note, QStringLiteral("7"));
    const QStringList told = DamagedValues::takeNew();
    // One message only: the cut name is told, the number read as text is not. Asserted, as first()
    // needs an element.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told.first().endsWith(QStringLiteral("за 18.03.2024 — название длиннее 500 знаков обрезано")));
    // Three damaged records: the first is named, the other 3 - 1 = 2 are only counted.
    EXPECT_EQ(DamagedValues::message({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                     QStringLiteral("b4.db")),
              QStringLiteral("В базе данных «b4.db» повреждена запись a. Повреждённых записей ещё: 2."));

    // Another file: its rows are told again.
    DamagedValues::forget();
    // The same row as in the first case, which would stay quiet without the forget() above.
    Eat::fromRow(noCalo);
    EXPECT_EQ(DamagedValues::takeNew().size(), 1);
}

TEST(Records, RowMapsKeepColumnOrderAndAbsentIdIsNull) {
    Eat eat;
    eat.name = QStringLiteral("Яблоко");
    const RowMap row = eat.toRow();
    QStringList keys;
    for (const auto& column : row.columns())
        keys << column.first;
    EXPECT_EQ(keys.join(u','), QStringLiteral("id,day,clock,weight,name,prote,fat,carb,calo"));
    EXPECT_TRUE(row.value(QStringLiteral("id")).isNull());
    // Asked besides isNull() to tell a column that is there with a null from one that is missing:
    // an entry without an id still gives the column.
    EXPECT_TRUE(row.contains(QStringLiteral("id")));

    Profile profile;
    keys.clear();
    const RowMap profileRow = profile.toRow();
    for (const auto& column : profileRow.columns())
        keys << column.first;
    // weightProto is a field of Profile but no column here, so it does not travel with the row.
    EXPECT_EQ(keys.join(u','),
              QStringLiteral("id,name,gender,age,height,weight,mobile,dream,limitCalo,autoCalo,"
                             "normProto,normFat,normCarb"));
}

TEST(Records, RoundTripThroughRowMaps) {
    Eat eat{12, 19000, 2, 150, QStringLiteral("Гречка"), 4.5, 2.3, 25, 132};
    EXPECT_EQ(Eat::fromRow(eat.toRow()), eat);
    Name4 recipe{7, QStringLiteral("Суп"), QStringLiteral("Варить"), 1200, 3, 2, 8, 62};
    EXPECT_EQ(Name4::fromRow(recipe.toRow()), recipe);
    TemplateName ration{4, QStringLiteral("Будни"), QStringLiteral("1800"), QStringLiteral("30-20-50")};
    EXPECT_EQ(TemplateName::fromRow(ration.toRow()), ration);
}

TEST(Records, DiagnosticTexts) {
    // An absent id is written as "null" and the measured values with one decimal, 100 as "100.0",
    // while day and clock stay whole.
    Eat eat{std::nullopt, 3, 1, 100, QStringLiteral("Сыр"), 25, 30, 0, 370};
    EXPECT_EQ(eat.toString(), QStringLiteral("Eat( id: null day: 3, clock: 1, weight: 100.0, name: Сыр, "
                                             "prote: 25.0, fat: 30.0, carb: 0.0, calo: 370.0)"));
    Notes notes;
    EXPECT_EQ(notes.toString(), QStringLiteral("Notes( day: null, weight: 0.0, water: 0.0, note: )"));
}

// copyInto() overwrites id and age but leaves weightProto, which toRow() does not write either, as
// the target had it: 77 stays and 123 is not taken over.
TEST(Records, ProfileCopyIntoKeepsTheTargetsDerivedValues) {
    Profile source;
    source.id = 9;
    source.age = 44;
    source.weightProto = 123;
    Profile target;
    target.weightProto = 77;
    source.copyInto(target);
    EXPECT_EQ(target.id, 9);
    EXPECT_EQ(target.age, 44);
    EXPECT_EQ(target.weightProto, 77);
}
