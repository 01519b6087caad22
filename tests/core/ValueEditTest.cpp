/*
 * Checks how text typed into one of eight numbered fields changes a food entry, and which title,
 * label and starting text each field shows. Index 0 is the name, 1 the weight, 2 to 4 protein, fat
 * and carbohydrate in the portion, and 5 to 7 the same per 100 g. The entry keeps its amounts per
 * 100 g, so portion values are converted by its weight in both directions.
 */
#include "core/catalogue/ValueEdit.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(ValueEdit, ApplyingTypedValues) {
    // 10 g of protein in a 200 g portion is 5 per 100 g, and kcal become 5*4 + 5*9 + 30*4 = 185.
    // 60 g of carbohydrate in 50 g would be 120, so it is held at 100. 1 g of fat in 30 g is
    // rounded to 3.33 before kcal are computed, giving 229.97. With a portion under 1 g, an amount
    // for the portion changes nothing.
    const struct {
        const char* what;
        double weight;
        int index;
        const char* text;
        double prote, fat, carb, calo; // per 100 g after the change
        double weightAfter;
    } cases[] = {
        // The entry starts with protein 20, fat 5, carbohydrate 30 and kcal 0 per 100 g.
        {"portion protein", 200, 2, "10", 5, 5, 30, 185, 200},
        {"portion carbohydrate capped", 50, 4, "60", 20, 5, 100, 525, 50},
        {"portion fat rounded", 30, 3, "1", 20, 3.33, 30, 229.97, 30},
        {"per 100 g protein capped", 100, 5, "150", 100, 5, 30, 565, 100},
        {"per 100 g fat", 100, 6, "5", 20, 5, 30, 245, 100},
        {"per 100 g carbohydrate unreadable", 100, 7, "", 20, 5, 0, 125, 100},
        {"portion amount without a portion", 0, 3, "7", 20, 5, 30, 0, 0},
        {"portion amount under 1 g", 0.5, 2, "7", 20, 5, 30, 0, 0.5},
        {"weight", 100, 1, "250", 20, 5, 30, 0, 250},
        {"weight from empty text", 100, 1, "", 20, 5, 30, 0, 0},
    };
    for (const auto& c : cases) {
        // kcal start at 0, which does not fit the other values, so a result still at 0 shows that
        // no recalculation took place.
        Eat entry = makeEat(QStringLiteral("Сыр"), c.weight, 20, 5, 30, 0);
        ValueEdit::apply(entry, c.index, QString::fromLatin1(c.text));
        EXPECT_DOUBLE_EQ(entry.prote, c.prote) << c.what;
        EXPECT_DOUBLE_EQ(entry.fat, c.fat) << c.what;
        EXPECT_DOUBLE_EQ(entry.carb, c.carb) << c.what;
        EXPECT_DOUBLE_EQ(entry.calo, c.calo) << c.what;
        EXPECT_DOUBLE_EQ(entry.weight, c.weightAfter) << c.what;
        EXPECT_EQ(entry.name, QStringLiteral("Сыр")) << c.what;
    }
}

TEST(ValueEdit, TheNameIsTakenAsTyped) {
    // The amounts would give 245 kcal, so 321 survives only if a new name does not start a
    // recalculation.
    Eat entry = makeEat(QStringLiteral("Сыр"), 100, 20, 5, 30, 321);
    // An empty name is accepted, and spaces at the ends are kept.
    for (const QString& name : {QString(), QStringLiteral(" Сыр твёрдый ")}) {
        ValueEdit::apply(entry, 0, name);
        EXPECT_EQ(entry.name, name);
        EXPECT_EQ(entry.calo, 321); // nothing else changes
    }
}

TEST(ValueEdit, TitlesLabelsAndStartingTexts) {
    // 5.125 tests the rounding to two decimals: per 100 g the half goes up to 5.13, and the 150 g
    // portion has 7.6875, shown as 7.69. The weight is shown without decimals.
    const Eat entry = makeEat(QStringLiteral("Сыр"), 150, 20, 5.125, 30, 0);
    const struct {
        int index;
        const char* title;
        const char* label;
        const char* text;
    } cases[] = {
        {0, "Нименование продукта", "", "Сыр"},
        {1, "Вес продукта в гаммах", "Вес г.", "150"},
        {2, "Вес белков в 150 г. продукта.", "Белков г.", "30.00"},
        {3, "Вес жиров в 150 г. продукта.", "Жиров г.", "7.69"},
        {4, "Вес угеводов в 150 г. продукта.", "Углеводов г.", "45.00"},
        {5, "Вес белков в 100 г. продукта.", "Белков г.", "20.00"},
        {6, "Вес жиров в 100 г. продукта.", "Жиров г.", "5.13"},
        {7, "Вес нгеводов в 100 г. продукта.", "Углеводов г.", "30.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ValueEdit::title(entry, c.index), QString::fromUtf8(c.title)) << c.index;
        EXPECT_EQ(ValueEdit::label(c.index), QString::fromUtf8(c.label)) << c.index;
        EXPECT_EQ(ValueEdit::initialText(entry, c.index), QString::fromUtf8(c.text)) << c.index;
    }
}
