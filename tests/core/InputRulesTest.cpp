/*
 * Checks which text the input fields keep when a new one is proposed. Tables of cases go through
 * InputChain::apply, which gets the text already in the field and the proposed text and returns
 * the one to keep. The type helper calls it once per character and feeds each result into the next
 * call, while a paste proposes everything at once, so the two can end differently.
 */
#include "core/app/InputRules.h"

#include "core/app/RangeInputFormatter.h"

#include <gtest/gtest.h>

namespace {

// Types `typed` into an empty field one character at a time, as a user would.
QString type(const InputChain& field, const QString& typed, QString text = QString()) {
    // A refused character leaves the text as it was, and the next one is tried on that. Typing 251
    // into day weight proposes 2, 25 and 251, and the last is refused.
    for (const QChar c : typed)
        text = field.apply(text, text + c);
    return text;
}

} // namespace

TEST(RangeInputFormatter, RefusesNumbersAboveTheMaximum) {
    const RangeInputFormatter range(250);
    // A number above the limit brings back the whole previous text. The limit itself passes, also
    // as 250.0, and so does text that is no number, such as abc, so keeping letters out is left to
    // other rules.
    const struct {
        const char* previous;
        const char* proposed;
        const char* kept;
    } cases[] = {{"25", "250", "250"}, {"25", "251", "25"}, {"250", "250.5", "250"}, {"250", "", ""},
                 {"", "abc", "abc"},   {"2", "2.", "2."},   {"25", "250.0", "250.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(range.format(QString::fromLatin1(c.previous), QString::fromLatin1(c.proposed)),
                  QString::fromLatin1(c.kept))
            << c.proposed;
}

TEST(InputRules, TypingIntoTheNumberFields) {
    // The rows differ in which rule stops the text. Profile weight takes 300. but refuses 300.1 as
    // too large, while 99.99 loses its last digit because one decimal is allowed.
    const struct {
        const char* what;
        InputChain field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"day weight", InputRules::dayWeightField(), "72.55", "72.5"},
        {"day weight", InputRules::dayWeightField(), "251", "25"},
        {"day weight", InputRules::dayWeightField(), "250", "250"},
        {"day weight", InputRules::dayWeightField(), "249.95", "249.9"},
        {"day weight", InputRules::dayWeightField(), ".5", "5"}, // the point is dropped, the digit stays
        {"day weight", InputRules::dayWeightField(), "7a2", "72"},
        {"age", InputRules::profileAgeField(), "121", "12"},
        {"age", InputRules::profileAgeField(), "120", "120"},
        {"age", InputRules::profileAgeField(), "1x5", "15"},
        {"age", InputRules::profileAgeField(), "0999", "099"}, // three characters at most
        {"height", InputRules::profileHeightField(), "301", "30"},
        {"height", InputRules::profileHeightField(), "185", "185"},
        {"profile weight", InputRules::profileWeightField(), "300.1", "300."},
        {"profile weight", InputRules::profileWeightField(), "99.99", "99.9"},
        {"profile weight", InputRules::profileWeightField(), "123.45", "123.4"},
        {"limit", InputRules::calorieLimitField(), "5001", "500"},
        {"limit", InputRules::calorieLimitField(), "2500", "2500"},
        {"limit", InputRules::calorieLimitField(), "25000", "2500"},
        {"norm", InputRules::normShareField(), "33.33", "33.3"},
        {"norm", InputRules::normShareField(), "501", "50"},
        {"value weight", InputRules::valueDialogField(1), "9999", "999"},
        {"value weight", InputRules::valueDialogField(1), "1.5", "15"},
        {"nutrient", InputRules::valueDialogField(2), "12.345", "12.34"},
        {"nutrient", InputRules::valueDialogField(7), "100.001", "100.00"},
        {"nutrient", InputRules::valueDialogField(5), "1234567", "123456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type(c.field, QString::fromLatin1(c.typed)), QString::fromLatin1(c.kept))
            << c.what << ": " << c.typed;
}

TEST(InputRules, PastingIsFilteredInTheFieldsOrder) {
    // The length limit runs before the filter: 1a2b3c in the three-character field is cut to 1a2
    // and then becomes 12, where filtering first would give 123. A number that is too large is
    // refused, not shortened, so 300 pasted over 60 leaves 60.
    const struct {
        const char* what;
        InputChain field;
        const char* previous;
        const char* pasted;
        const char* kept;
    } cases[] = {
        {"nutrient", InputRules::valueDialogField(2), "", ".5", ""},
        {"nutrient", InputRules::valueDialogField(2), "", "12.345", "12.34"},
        {"nutrient", InputRules::valueDialogField(2), "", "abc", ""},
        {"nutrient", InputRules::valueDialogField(2), "", "1.2.3", "1.2"},
        // The length limit comes first: the seventh character and on never reach the filter.
        {"nutrient", InputRules::valueDialogField(3), "", "1234.56789", "1234.5"},
        {"value weight", InputRules::valueDialogField(1), "", "1a2b3c", "12"},
        {"day weight", InputRules::dayWeightField(), "", "72,5", "72.5"},
        {"day weight", InputRules::dayWeightField(), "60", "300", "60"},
        {"norm", InputRules::normShareField(), "", "12.34", "12.3"},
        {"age", InputRules::profileAgeField(), "25", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.field.apply(QString::fromLatin1(c.previous), QString::fromLatin1(c.pasted)),
                  QString::fromLatin1(c.kept))
            << c.what << ": " << c.pasted;
}

TEST(InputRules, ACommaInADecimalFieldBecomesThePoint) {
    const struct {
        const char* what;
        InputChain field;
        const char* text;
        const char* kept;
    } cases[] = {
        {"day weight", InputRules::dayWeightField(), "65,5", "65.5"},
        {"profile weight", InputRules::profileWeightField(), "80,25", "80.2"},
        {"norm", InputRules::normShareField(), "33,3", "33.3"},
        {"nutrient", InputRules::valueDialogField(2), "12,34", "12.34"},
        {"kcal", InputRules::valueDialogField(7), "0,5", "0.5"},
        {"day weight", InputRules::dayWeightField(), "65,5,5", "65.5"}, // a second mark is dropped
    };
    // Here typing and pasting must end in the same text, and the number read back must be that of
    // the text with the point: 65,5 reads as 65.5.
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        const QString kept = QString::fromLatin1(c.kept);
        EXPECT_EQ(type(c.field, text), kept) << c.what << " typed: " << c.text;
        EXPECT_EQ(c.field.apply(QString(), text), kept) << c.what << " pasted: " << c.text;
        EXPECT_EQ(InputRules::numberOrZero(type(c.field, text)), InputRules::numberOrZero(kept)) << c.what;
    }
    // Whole-number fields stay whole: a comma there is dropped like any other mark.
    EXPECT_EQ(type(InputRules::calorieLimitField(), QStringLiteral("1,5")), QStringLiteral("15"));
    EXPECT_EQ(type(InputRules::valueDialogField(1), QStringLiteral("1,5")), QStringLiteral("15"));
}

TEST(InputRules, NameFieldsDropForbiddenCharactersAndKeepTheirLength) {
    // The two name fields forbid different characters. This one loses the slash and the backslash
    // but keeps the colon, quotes and angle brackets, which the name dialog's field drops.
    const InputChain valueName = InputRules::valueDialogField(0);
    EXPECT_EQ(valueName.apply(QString(), QStringLiteral("Сыр 45%/50% \\ \"Российский\": <1>")),
              QStringLiteral("Сыр 45%50%  \"Российский\": <1>"));
    const InputChain name = InputRules::nameDialogField();
    EXPECT_EQ(name.apply(QString(), QStringLiteral("Рацион: пн/вт \"*?<>|\\\"\nдве строки")),
              QStringLiteral("Рацион пнвт \nдве строки"));
    EXPECT_EQ(type(name, QStringLiteral("a/b:c")), QStringLiteral("abc"));

    const QString long170(170, u'я');
    EXPECT_EQ(name.apply(QString(), long170), QString(160, u'я'));
    EXPECT_EQ(valueName.apply(QString(), long170), QString(100, u'я'));
    // A full field refuses more, wherever it is typed.
    const QString full(100, u'я');
    // The proposal has 101 letters. Cutting it to 100 would let the x in and push the last letter
    // out, so a full field keeps its previous text instead.
    EXPECT_EQ(valueName.apply(full, u'x' + full), full);

    // Characters as seen: a letter with a combining accent or an emoji is one, and is never cut.
    const QString accented = QStringLiteral("е\u0301");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\x8E"); // red apple, two UTF-16 units
    // Five UTF-16 units make three characters: the accented letter takes two, the apple two and a
    // one.
    EXPECT_EQ(InputRules::characterCount(accented + emoji + u'a'), 3);
    const InputChain threeDigits = InputRules::valueDialogField(1);
    EXPECT_EQ(InputRules::lengthLimit(2)(QString(), u'a' + emoji + u'b'), u'a' + emoji);
    EXPECT_EQ(InputRules::lengthLimit(2)(QString(), u'a' + accented), u'a' + accented);
    // The emoji and two digits count as three characters, so all pass the length limit and the
    // filter then removes the emoji. Counted in units, the cut would come after the 1 and lose the
    // 2.
    EXPECT_EQ(threeDigits.apply(QString(), emoji + QStringLiteral("12")), QStringLiteral("12"));
}

TEST(InputRules, ReadingTypedNumbers) {
    // Text that is no number reads as 0. The whole-number reader neither rounds nor cuts: 72.5 and
    // even 5. give 0, while spaces around 12 are accepted.
    const struct {
        const char* text;
        double number;
        std::int64_t whole;
    } cases[] = {{"72.5", 72.5, 0}, {" 12 ", 12, 12}, {"", 0, 0},       {"abc", 0, 0},
                 {".5", 0.5, 0},    {"5.", 5, 0},     {"120", 120, 120}};
    for (const auto& c : cases) {
        EXPECT_EQ(InputRules::numberOrZero(QString::fromLatin1(c.text)), c.number) << c.text;
        EXPECT_EQ(InputRules::wholeNumberOrZero(QString::fromLatin1(c.text)), c.whole) << c.text;
    }
}
