/*
 * Checks the conversions between numbers and text: rounding to a fixed number of decimals, strict
 * reading that returns nullopt for text it refuses, and the shortest text that reads back as the
 * same number.
 */
#include "core/app/Numbers.h"

#include <gtest/gtest.h>

TEST(Numbers, FixedRoundsHalvesAwayFromZeroOnTheBinaryValue) {
    // 0.125 is stored exactly, so it is a true half and goes up to 0.13. 2.675 is stored slightly
    // below its half and goes down. A tiny negative number gives 0.00 without a minus sign.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2.5, 0, "3"},       {0.125, 2, "0.13"},  {2.675, 2, "2.67"},
                 {1401.5, 0, "1402"}, {-0.001, 2, "0.00"}, {1234567.891, 1, "1234567.9"},
                 {6.66666, 2, "6.67"}};
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::fixed(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
    // 133.335 is stored as 133.33500000000000795...: the exact value decides.
    EXPECT_EQ(Numbers::roundTo(133.335, 2), 133.34);
    EXPECT_EQ(Numbers::roundTo(1.005, 2), 1.0); // 1.00499999999999989...
}

TEST(Numbers, ReadAcceptsIntegersAndDecimalsOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"12", 12},
                 {" 72.5 ", 72.5},
                 {".5", 0.5},
                 {"5.", 5},
                 {"-5", -5},
                 {"", std::nullopt},
                 {"12,5", std::nullopt},
                 {"abc", std::nullopt},
                 {"1e5", std::nullopt},
                 {"inf", std::nullopt},
                 {"1.2.3", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::read(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(Numbers::readInteger(QStringLiteral("150")), 150);
    EXPECT_EQ(Numbers::readInteger(QStringLiteral("-5")), -5);
    // A decimal point rules out an integer, even when the fraction is zero.
    EXPECT_EQ(Numbers::readInteger(QStringLiteral("150.0")), std::nullopt);
}

TEST(Numbers, ShortestTextReadsBack) {
    for (double v : {150.0, 12.5, 0.1, 133.33, 1e-5, 0.0, 17.2})
        EXPECT_EQ(Numbers::shortest(v).toDouble(), v) << v;
    EXPECT_EQ(Numbers::shortest(150), QStringLiteral("150"));
    EXPECT_EQ(Numbers::shortest(12.5), QStringLiteral("12.5"));
    // Small numbers are written out in full, never with an exponent, which read would refuse.
    EXPECT_EQ(Numbers::shortest(1e-5), QStringLiteral("0.00001"));
}
