/*
 * Checks how food entries become numbers and text: a portion scales per 100 g values by its
 * weight, the list model sorts entries into slot groups and adds them up, and the format helpers
 * round values into strings. In the model tests the mode given at construction fixes which slots
 * exist, setEntries fills them, and the sums, selection flags or copied list are then read back.
 * Each test builds its own model, so no state passes between them.
 */
#include "core/nutrition/EntryListModel.h"

#include "TestSupport.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/nutrition/Portion.h"
#include "core/store/Profile.h"

#include <gtest/gtest.h>
#include <type_traits>

// Results are compared with EXPECT_EQ, not a tolerance, so the order of multiplication and
// division matters down to the last bit. At 100 g the factor must be exactly 1, so that 17.2 comes
// back as 17.2.
TEST(Portion, ScalesThePer100gValuesByTheWeight) {
    const struct {
        double weight, prote, fat, carb, calo;
        Portion expected;
    } cases[] = {
        {150, 10, 4, 20, 160, {150, 15, 6, 30, 240}},
        {100, 17.2, 5, 1.8, 121, {100, 17.2, 5, 1.8, 121}},
        {0, 10, 10, 10, 200, {0, 0, 0, 0, 0}},
        {33, 3, 0, 0, 12, {33, 0.33 * 3, 0, 0, 0.33 * 12}}, // k = weight / 100 first
    };
    for (const auto& c : cases) {
        const Portion p = Portion::of(makeEat(QStringLiteral("x"), c.weight, c.prote, c.fat, c.carb, c.calo));
        EXPECT_EQ(p.weight, c.expected.weight) << c.weight;
        EXPECT_EQ(p.protein, c.expected.protein) << c.weight;
        EXPECT_EQ(p.fat, c.expected.fat) << c.weight;
        EXPECT_EQ(p.carb, c.expected.carb) << c.weight;
        EXPECT_EQ(p.kcal, c.expected.kcal) << c.weight;
    }
}

TEST(EntryListModel, DistributesEntriesBySlotWithGroupAndModelSums) {
    EntryListModel model(ListMode::Day);
    // makeEat takes name, weight, the four per 100 g values, then the slot. Slot 2 gets two
    // entries, slots 1 and 3 stay empty, and slot 7 lies outside the five groups of this mode.
    model.setEntries({makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2),
                      makeEat(QStringLiteral("Каша"), 200, 3, 2, 20, 110, 0),
                      makeEat(QStringLiteral("Борщ"), 250, 2, 2, 6, 50, 2),
                      makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4),
                      makeEat(QStringLiteral("Чужой"), 100, 50, 50, 50, 900, 7)});
    ASSERT_EQ(model.groups().size(), 5);
    const int counts[] = {1, 0, 2, 0, 1};
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(model.groups()[slot].slot, slot);
        EXPECT_EQ(model.groups()[slot].count(), counts[slot]) << slot;
        // There is one selection flag per entry, so both lists must have the same length in every
        // group.
        EXPECT_EQ(model.groups()[slot].selected.size(), counts[slot]) << slot;
    }
    const MealGroup& lunch = model.groups()[2];
    EXPECT_EQ(lunch.entries[0].name, QStringLiteral("Суп")); // the order offered
    EXPECT_EQ(lunch.entries[1].name, QStringLiteral("Борщ"));
    // Group sums add scaled portions, not per 100 g values: protein is 300 × 2 / 100 + 250 × 2 /
    // 100 = 6 + 5.
    EXPECT_DOUBLE_EQ(lunch.weight, 550);
    EXPECT_DOUBLE_EQ(lunch.protein, 6 + 5);
    EXPECT_DOUBLE_EQ(lunch.kcal, 120 + 125);

    // The slot 7 entry is neither kept nor counted.
    EXPECT_EQ(model.count(), 4);
    EXPECT_DOUBLE_EQ(model.weight(), 950);
    EXPECT_DOUBLE_EQ(model.protein(), 6 + 6 + 5 + 6);
    EXPECT_DOUBLE_EQ(model.fat(), 3 + 4 + 5 + 2);
    EXPECT_DOUBLE_EQ(model.carb(), 15 + 40 + 15 + 8);
    EXPECT_DOUBLE_EQ(model.kcal(), 120 + 220 + 125 + 80);

    // An empty list resets the sums but keeps the groups, so slot 2 can still be indexed.
    model.setEntries({});
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.kcal(), 0);
    EXPECT_EQ(model.groups()[2].count(), 0);
}

TEST(EntryListModel, RecipeModelHasOneGroupForSlotZero) {
    EntryListModel model(ListMode::Recipe);
    // A recipe keeps slot 0 only, so the slot 2 entry is dropped. Counting it would give 880 kcal
    // and 250 g instead of 680 and 200.
    model.setEntries({makeEat(QStringLiteral("Мука"), 200, 10, 1, 70, 340, 0),
                      makeEat(QStringLiteral("Сахар"), 50, 0, 0, 100, 400, 2)});
    ASSERT_EQ(model.groups().size(), 1);
    EXPECT_EQ(model.count(), 1);
    EXPECT_DOUBLE_EQ(model.kcal(), 680);
    EXPECT_DOUBLE_EQ(model.weight(), 200);
    // No mode outside the four: a bare number is not one.
    static_assert(!std::is_constructible_v<EntryListModel, int>);
}

TEST(EntryListModel, SelectionFlagsAreClearedByEveryReload) {
    EntryListModel model(ListMode::Buffer);
    const QList<Eat> entries{makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10, 0),
                             makeEat(QStringLiteral("B"), 100, 1, 1, 1, 10, 3),
                             makeEat(QStringLiteral("C"), 100, 1, 1, 1, 10, 3)};
    model.setEntries(entries);
    EXPECT_FALSE(model.anySelected());
    // The arguments are slot, then position within that slot, not position in the whole list: (3,
    // 1) is C.
    model.setSelected(3, 1, true);
    model.setSelected(9, 0, true); // out of range: ignored
    model.setSelected(3, 5, true);
    EXPECT_TRUE(model.anySelected());
    EXPECT_TRUE(model.isSelected(3, 1));
    EXPECT_FALSE(model.isSelected(3, 0));
    ASSERT_EQ(model.selectedEntries().size(), 1);
    EXPECT_EQ(model.selectedEntries().first().name, QStringLiteral("C"));

    // Even the very same entries come back unselected, so a caller that wants to keep a selection
    // across a reload must restore it.
    model.setEntries(entries);
    EXPECT_FALSE(model.anySelected());
}

TEST(EntryListModel, CopyAllToTransferReplacesTheTransferListInSlotOrder) {
    QList<Eat> transfer = {makeEat(QStringLiteral("старое"), 1, 1, 1, 1, 1)};
    EntryListModel model(ListMode::Ration);
    Eat dinner = makeEat(QStringLiteral("Ужин"), 100, 1, 1, 1, 10, 4);
    dinner.id = 17;
    // Dinner (slot 4) is offered before breakfast (slot 0), so the expected order can come only
    // from the slots.
    model.setEntries({dinner, makeEat(QStringLiteral("Завтрак"), 100, 1, 1, 1, 10, 0)});
    EXPECT_EQ(model.copyAllToTransfer(transfer), 2);
    ASSERT_EQ(transfer.size(), 2);
    EXPECT_EQ(transfer[0].name, QStringLiteral("Завтрак"));
    EXPECT_EQ(transfer[1], dinner); // a full copy, id included
}

// Shares are of energy at 4, 9 and 4 kcal per gram, not of weight: 50, 20 and 100 g give 200 /
// 780, 180 / 780 and 400 / 780. A total of zero must give zeros instead of dividing by it.
TEST(NutritionFormat, BalanceTexts) {
    const struct {
        double protein, fat, carb;
        const char* text;
    } cases[] = {
        {0, 0, 0, "0-0-0"},
        {50, 20, 100, "26-23-51"}, // energy 200, 180, 400
        {10, 0, 0, "100-0-0"},
        {1, 1, 1, "24-53-24"}, // 23.53, 52.94, 23.53: the parts need not add up to 100
        {12.5, 0, 37.5, "25-0-75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NutritionFormat::balance(c.protein, c.fat, c.carb), QString::fromLatin1(c.text))
            << c.protein << " " << c.fat << " " << c.carb;

    Profile profile;
    // The closing parenthesis is part of the returned text. Plan norms are already percentages:
    // each is rounded by itself and not rescaled to 100, as 33-17-1 shows.
    EXPECT_EQ(NutritionFormat::planBalance(profile), QStringLiteral("30-20-50)"));
    profile.normProto = 32.5;
    profile.normFat = 17.4;
    profile.normCarb = 1;
    EXPECT_EQ(NutritionFormat::planBalance(profile), QStringLiteral("33-17-1)"));
}

TEST(NutritionFormat, DecimalsOfEachKindOfValue) {
    EXPECT_EQ(NutritionFormat::weight(149.5), QStringLiteral("150"));
    EXPECT_EQ(NutritionFormat::weight(133.33), QStringLiteral("133"));
    EXPECT_EQ(NutritionFormat::nutrient(15), QStringLiteral("15.00"));
    // 0.125 is exact in binary, so this is a true half and must round away from zero; rounding
    // half to even would give 0.12, and 50 for the 50.5 below.
    EXPECT_EQ(NutritionFormat::nutrient(0.125), QStringLiteral("0.13"));
    EXPECT_EQ(NutritionFormat::kcal(1234.56), QStringLiteral("1234.6"));
    EXPECT_EQ(NutritionFormat::kcal(0.05), QStringLiteral("0.1"));
    EXPECT_EQ(NutritionFormat::percent(50.5), QStringLiteral("51"));
    EXPECT_EQ(NutritionFormat::per100g(2.675), QStringLiteral("2.67")); // the binary value is below .675
    EXPECT_EQ(NutritionFormat::bodyWeight(72), QStringLiteral("72.0"));
    // A small negative value that rounds to zero must also lose its minus sign.
    EXPECT_EQ(NutritionFormat::bodyWeight(-0.01), QStringLiteral("0.0"));
}
