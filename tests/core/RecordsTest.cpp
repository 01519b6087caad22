#include "core/store/Eat.h"
#include "core/store/Food.h"
#include "core/store/Name4.h"
#include "core/store/Notes.h"
#include "core/store/Profile.h"
#include "core/store/RecordError.h"
#include "core/store/TemplateName.h"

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
    EXPECT_EQ(profile.normProto, 30);
    EXPECT_EQ(profile.normFat, 20);
    EXPECT_EQ(profile.normCarb, 50);
    EXPECT_EQ(profile.age, 0);
    EXPECT_EQ(profile.weightProto, 1.0);

    EXPECT_FALSE(Name4::fromRow(RowMap{}).id.has_value());
    EXPECT_EQ(Name4::fromRow(RowMap{}).desc, QStringLiteral(" "));
    EXPECT_EQ(TemplateName::fromRow(RowMap{}).ratio, QStringLiteral(" "));
    EXPECT_EQ(Food::fromRow(RowMap{{"prote", 1}, {"fat", 1}, {"carb", 1}, {"calo", 1}}).id, 0);
}

TEST(Records, MissingNutrientsOrWrongTypesFailTheConversion) {
    const RowMap noCalo{{"name", "x"}, {"prote", 1}, {"fat", 1}, {"carb", 1}};
    EXPECT_THROW(Eat::fromRow(noCalo), RecordError);
    EXPECT_THROW(Food::fromRow(noCalo), RecordError);
    EXPECT_THROW(
        Eat::fromRow(RowMap{{"weight", "heavy"}, {"prote", 1}, {"fat", 1}, {"carb", 1}, {"calo", 1}}),
        RecordError);
    EXPECT_THROW(Profile::fromRow(RowMap{{"age", 3.5}}), RecordError);
    EXPECT_THROW(Notes::fromRow(RowMap{{"note", 7}}), RecordError);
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
    EXPECT_TRUE(row.contains(QStringLiteral("id")));

    Profile profile;
    keys.clear();
    const RowMap profileRow = profile.toRow();
    for (const auto& column : profileRow.columns())
        keys << column.first;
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
    Eat eat{std::nullopt, 3, 1, 100, QStringLiteral("Сыр"), 25, 30, 0, 370};
    EXPECT_EQ(eat.toString(), QStringLiteral("Eat( id: null day: 3, clock: 1, weight: 100.0, name: Сыр, "
                                             "prote: 25.0, fat: 30.0, carb: 0.0, calo: 370.0)"));
    Notes notes;
    EXPECT_EQ(notes.toString(), QStringLiteral("Notes( day: null, weight: 0.0, water: 0.0, note: )"));
}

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
