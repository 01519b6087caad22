/*
 * Checks the numbers derived from a Profile: the daily kilocalorie limit, the gram norms that
 * follow from it, and the texts that show them. The calculation runs from body data through an
 * activity factor to a goal factor, and is rounded to a whole number at the end. Whether that
 * result or the user's own limit applies depends on autoCalo, and recompute stores the limit in
 * force and its norms back in the profile. NormsTable does the same division into shares for
 * display, without a profile.
 */
#include "core/profile/CalorieLimit.h"

#include "core/profile/AgeWord.h"
#include "core/profile/GoalLine.h"
#include "core/profile/NormsTable.h"
#include "core/store/Profile.h"

#include <gtest/gtest.h>

namespace {

// Fields not named here keep the defaults of Profile. The norms tested below rely on that for
// their shares of 30, 20 and 50.
Profile person(std::int64_t gender, std::int64_t age, std::int64_t height, double weight, std::int64_t mobile,
               std::int64_t dream) {
    Profile profile;
    profile.gender = gender;
    profile.age = age;
    profile.height = height;
    profile.weight = weight;
    profile.mobile = mobile;
    profile.dream = dream;
    return profile;
}

} // namespace

TEST(CalorieLimit, MifflinStJeorWithActivityAndGoal) {
    // The first person gives 10 × 65 + 6.25 × 170 − 5 × 30 − 161 = 1401.5. For a man the last term
    // is + 5: 800 + 1125 − 150 + 5 = 1780, times 1.55 for activity code 3 is 2759. Goal codes 0, 1
    // and 2 multiply by 0.8, 1 and 1.2.
    const struct {
        Profile profile;
        double activity;
        double goal;
        std::int64_t limit;
        const char* line;
    } cases[] = {
        {person(0, 30, 170, 65, 0, 0), 1401.5, 1401.5 * 0.8, 1121, "1402 - 20% = 1121 Ккал"},
        {person(0, 30, 170, 65, 0, 1), 1401.5, 1401.5, 1402, "1402  Ккал"}, // the half goes up
        {person(0, 30, 170, 65, 0, 2), 1401.5, 1401.5 * 1.2, 1682, "1402 + 20% = 1682 Ккал"},
        {person(1, 30, 180, 80, 3, 0), 2759, 2759 * 0.8, 2207, "2759 - 20% = 2207 Ккал"},
        {person(1, 30, 180, 80, 3, 2), 2759, 2759 * 1.2, 3311, "2759 + 20% = 3311 Ккал"},
        {person(7, 30, 180, 80, 3, 1), 2759, 2759, 2759, "2759  Ккал"},     // any gender but 0 is a man
        {person(0, 30, 170, 65, 7, 5), 1401.5, 1401.5, 1402, "1402  Ккал"}, // unknown codes: no factor
        {person(0, 120, 4, 2, 0, 1), -716, -716, -716, "-716  Ккал"},       // no lower bound
    };
    for (const auto& c : cases) {
        const Profile& p = c.profile;
        EXPECT_DOUBLE_EQ(CalorieLimit::activityCalories(p), c.activity) << c.line;
        EXPECT_DOUBLE_EQ(CalorieLimit::goalCalories(p), c.goal) << c.line;
        // The goal factor applies to the unrounded value: 1401.5 × 0.8 = 1121.2 gives 1121.
        // Starting from the 1402 shown in the line would give 1121.6 and so 1122.
        EXPECT_EQ(CalorieLimit::calculatedLimit(p), c.limit) << c.line;
        EXPECT_EQ(goalLine(p), QString::fromUtf8(c.line));
    }

    // The index is the activity code. Code 0 gives 1.0, the same as an unknown code.
    const double factors[] = {1.0, 1.2, 1.375, 1.55, 1.725, 1.9};
    for (int mobile = 0; mobile < 6; ++mobile)
        EXPECT_DOUBLE_EQ(CalorieLimit::activityCalories(person(0, 30, 170, 65, mobile, 1)),
                         1401.5 * factors[mobile]);
}

TEST(CalorieLimit, TheLimitInForceAndTheGramNorms) {
    // Only autoCalo 1 means the calculated limit.
    Profile profile = person(0, 30, 170, 65, 0, 0);
    // The user's own limit, far enough from the calculated 1121 to show which of the two was
    // taken.
    profile.limitCalo = 2000;
    for (std::int64_t autoCalo : {0, 2}) {
        profile.autoCalo = autoCalo;
        EXPECT_EQ(CalorieLimit::effectiveLimit(profile), 2000);
    }
    profile.autoCalo = 1;
    EXPECT_EQ(CalorieLimit::effectiveLimit(profile), 1121);
    // With autoCalo 1 the calculated limit overwrites the 2000 stored before, so the user's own
    // number is gone from the profile afterwards.
    CalorieLimit::recompute(profile);
    EXPECT_EQ(profile.limitCalo, 1121);
    // A gram of protein or carbohydrate counts as 4 kcal and a gram of fat as 9. Protein gets 30%
    // of 1121 kcal, which is 336.3 kcal or about 84.1 g.
    EXPECT_DOUBLE_EQ(profile.weightProto, 0.3 * 1121 / 4);
    EXPECT_DOUBLE_EQ(profile.weightFat, 0.2 * 1121 / 9);
    EXPECT_DOUBLE_EQ(profile.weightCarb, 0.5 * 1121 / 4);

    // The profile made at first start: no limit, no norms.
    Profile fresh;
    CalorieLimit::recompute(fresh);
    EXPECT_EQ(fresh.limitCalo, 0);
    EXPECT_EQ(fresh.weightProto, 0);
    EXPECT_EQ(fresh.weightFat, 0);
    EXPECT_EQ(fresh.weightCarb, 0);

    // Shares in parts give the same norms as in percent; shares of 0 give 0, not NaN.
    Profile parts;
    parts.limitCalo = 2000;
    // The parts add up to 200, and each is divided by that sum: 60 ÷ 200 is 30%, so 600 of 2000
    // kcal and 150 g.
    parts.normProto = 60;
    parts.normFat = 40;
    parts.normCarb = 100;
    CalorieLimit::recompute(parts);
    EXPECT_DOUBLE_EQ(parts.weightProto, 150);
    EXPECT_DOUBLE_EQ(parts.weightFat, 400.0 / 9);
    EXPECT_DOUBLE_EQ(parts.weightCarb, 250);
    // Now the sum to divide by is 0. The comparisons with 0 below would also catch a NaN, since
    // NaN equals nothing.
    parts.normProto = parts.normFat = parts.normCarb = 0;
    CalorieLimit::recompute(parts);
    EXPECT_EQ(parts.weightProto, 0);
    EXPECT_EQ(parts.weightCarb, 0);
}

TEST(NormsTable, RowsWithOneDecimal) {
    const QList<QStringList> expected{
        {QStringLiteral("Состав"), QStringLiteral("Б"), QStringLiteral("Ж"), QStringLiteral("У")},
        {QStringLiteral("В процентах"), QStringLiteral("30.0"), QStringLiteral("20.0"),
         QStringLiteral("50.0")},
        {QStringLiteral("Килокалориях"), QStringLiteral("600.0"), QStringLiteral("400.0"),
         QStringLiteral("1000.0")},
        {QStringLiteral("Граммах"), QStringLiteral("150.0"), QStringLiteral("44.4"),
         QStringLiteral("250.0")}};
    // The columns are protein, fat and carbohydrate. For fat, 20% of 2000 is 400 kcal, and 400 ÷ 9
    // = 44.4 g.
    EXPECT_EQ(NormsTable(30, 20, 50, 2000).rows(), expected);
    EXPECT_EQ(NormsTable(60, 40, 100, 2000).rows(), expected);

    // Equal parts of 1500 kcal are 500 kcal each: 125 g at 4 kcal per gram, but 55.6 g at 9. The
    // rounded 33.3% is for display; taken from it, the grams would be 124.9 and 55.5.
    const QList<QStringList> thirds = NormsTable(1, 1, 1, 1500).rows();
    EXPECT_EQ(thirds[1], (QStringList{QStringLiteral("В процентах"), QStringLiteral("33.3"),
                                      QStringLiteral("33.3"), QStringLiteral("33.3")}));
    EXPECT_EQ(thirds[3], (QStringList{QStringLiteral("Граммах"), QStringLiteral("125.0"),
                                      QStringLiteral("55.6"), QStringLiteral("125.0")}));

    // Fields emptied while typing: zeros.
    EXPECT_EQ(NormsTable(0, 0, 0, 2000).rows()[2],
              (QStringList{QStringLiteral("Килокалориях"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                           QStringLiteral("0.0")}));
}

TEST(AgeWord, FollowsTheLastTwoDigits) {
    // A last digit of 1 takes год, 2 to 4 take года, and the rest take лет. Endings 11 to 14 are
    // the exception and take лет, which is why 111 and 114 differ from 101 and 104.
    const struct {
        std::int64_t years;
        const char* word;
    } cases[] = {{1, "год"},   {21, "год"},   {101, "год"}, {2, "года"},  {3, "года"}, {4, "года"},
                 {22, "года"}, {104, "года"}, {0, "лет"},   {5, "лет"},   {11, "лет"}, {12, "лет"},
                 {14, "лет"},  {111, "лет"},  {114, "лет"}, {120, "лет"}, {19, "лет"}, {20, "лет"}};
    for (const auto& c : cases)
        EXPECT_EQ(ageWord(c.years), QString::fromUtf8(c.word)) << c.years;
}
