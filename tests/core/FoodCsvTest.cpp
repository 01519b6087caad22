/*
 * Checks the food CSV parser on byte strings held in memory. One test reads a valid file and looks
 * up its rows and further columns; the other feeds broken files and expects a std::runtime_error
 * whose text says what is wrong.
 */
#include "core/catalogue/FoodCsv.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(FoodCsv, ReadsQuotedFieldsCommentsAndFurtherColumnsByName) {
    // The sample mixes CRLF and LF line ends and puts a comment before the header, a blank line
    // after it and another comment between rows. None of these may become a row, which leaves
    // four.
    const QByteArray bytes = "# comment, with a comma\r\n"
                             "name,prote,fat,carb,calo,source,note,recipe\r\n"
                             "\r\n"
                             "\"Молоко 2,5%\",2.8,2.5,4.7,52,label,,\r\n"
                             "# Напитки\n"
                             "Водка,0.0,0.0,0.0,231,14051,alcohol\n"
                             "\"Чай \"\"с сахаром\"\"\",0.0,0.0,5.0,19,recipe,,\"Чай 200; Сахар 10 → 210\"\n"
                             "Сахар,0,0,100,387,19335\n";
    const FoodCsv csv = FoodCsv::parse(bytes);
    ASSERT_EQ(csv.rows.size(), 4);

    const FoodCsvRow& milk = csv.rows.at(0);
    EXPECT_EQ(milk.line, 4);
    EXPECT_EQ(milk.name, QStringLiteral("Молоко 2,5%"));
    EXPECT_EQ(milk.prote, 2.8);
    EXPECT_EQ(milk.calo, 52);
    EXPECT_EQ(milk.source, QStringLiteral("label"));

    const FoodCsvRow& vodka = csv.rows.at(1);
    EXPECT_EQ(csv.extraValue(vodka, QStringLiteral("note")), QStringLiteral("alcohol"));
    EXPECT_EQ(csv.extraValue(vodka, QStringLiteral("recipe")), QString()); // the row stops before it

    const FoodCsvRow& tea = csv.rows.at(2);
    EXPECT_EQ(tea.name, QStringLiteral("Чай \"с сахаром\""));
    EXPECT_EQ(csv.extraValue(tea, QStringLiteral("recipe")), QStringLiteral("Чай 200; Сахар 10 → 210"));

    // A row may stop after the six required columns; its missing further columns then read as
    // empty.
    const FoodCsvRow& sugar = csv.rows.at(3);
    EXPECT_TRUE(sugar.extra.isEmpty());
    EXPECT_EQ(csv.extraValue(sugar, QStringLiteral("note")), QString());
    // Only columns after source are extra; unknown names give nothing.
    EXPECT_EQ(csv.extraValue(milk, QStringLiteral("source")), QString());
    EXPECT_EQ(csv.extraValue(milk, QStringLiteral("brand")), QString());
}

TEST(FoodCsv, MalformedFilesNameTheLine) {
    // The quoted "49,2" stays one field, so it fails as a number and not as an extra column. The
    // last header but one has all six names in the wrong order: the required columns are fixed by
    // position.
    const struct {
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"name,prote,fat,carb,calo,source\nХлеб,7.6,0.8,49.2,242\n",
         "foods.csv:2: expected at least 6 columns"},
        {"name,prote,fat,carb,calo,source\n# x\nХлеб,7.6,0.8,\"49,2\",242,ttl\n",
         "foods.csv:3: carb is not a number"},
        {"prote,fat,carb,calo,source,name\n", "foods.csv:1: the header must start with"},
        {"# only a comment\n", "no header line"},
    };
    for (const auto& c : cases) {
        try {
            FoodCsv::parse(c.bytes);
            ADD_FAILURE() << "accepted: " << c.bytes.constData();
        } catch (const std::runtime_error& error) {
            // Only a part of the text is matched, so the full message may say more around it.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
