// The reading rules of workbook sheets: modes, slots, weights, amounts, skipped rows.

#include "core/app/Numbers.h"
#include "core/workbook/Hundredths.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/XlsxSheet.h"

#include <QStringList>

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A cell as typed: a text or a number.
struct Value {
    // The constructors are implicit so that a row can be written as a plain brace list such as
    // {"Каша", 50, 6, 3, 30, 175}. Texts are decoded as UTF-8, and isNumber stays false for them.
    Value(const char* typed) : text(QString::fromUtf8(typed)) {}
    Value(double value) : isNumber(true), number(value) {}
    // Whole numbers need their own overload: a literal 0 converts equally well to a null const
    // char* and to a double, so a row with a bare 0 would otherwise be ambiguous and not compile.
    Value(int value) : Value(static_cast<double>(value)) {}
    QString text;
    bool isNumber = false;
    double number = 0;
};
using Rows = std::vector<std::vector<Value>>;

// Builds the decoded sheet directly, with no xlsx bytes involved. The column count is taken as
// given and not worked out from the rows, so a test can declare a sheet of 5 columns whatever its
// rows hold. The row count includes rows that end up without cells.
XlsxSheet sheetOf(const Rows& rows, int columns = 6) {
    XlsxSheet sheet;
    sheet.columnCount = columns;
    sheet.rowCount = static_cast<int>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        XlsxRow row;
        // Row numbers start at 1 while columns start at 0. The number comes from the position in
        // the table, so it keeps its gap when an earlier row was left out: the third row is number
        // 3 even if the second is empty.
        row.number = static_cast<int>(r + 1);
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const Value& v = rows[r][c];
            XlsxCell cell;
            cell.column = static_cast<int>(c);
            if (v.isNumber) {
                cell.kind = XlsxCell::Kind::Number;
                cell.number = v.number;
            } else if (v.text.isEmpty()) {
                // An empty text makes no cell at all, so "" in a table means an absent cell, not a
                // cell holding an empty string. The column of the cells after it is unaffected,
                // since it comes from c.
                continue;
            } else {
                cell.string = v.text;
            }
            row.cells.append(cell);
        }
        // A row without cells, written {} or {""}, is not stored. Readers of the sheet therefore
        // meet it as a jump in the row numbers.
        if (!row.cells.isEmpty())
            sheet.rows.append(row);
    }
    return sheet;
}

// "clock weight name prote fat carb calo" of each entry read, one a line.
std::string entryLines(const Workbook::ReadResult& read) {
    QStringList lines;
    for (const Eat& e : read.entries) {
        // These two checks hold for every read used through this helper: an entry from a workbook
        // carries no id yet and belongs to day 0, whatever its slot.
        EXPECT_FALSE(e.id.has_value());
        EXPECT_EQ(e.day, 0);
        lines
            << QStringList{QString::number(e.clock),   Numbers::shortest(e.weight), e.name,
                           Numbers::shortest(e.prote), Numbers::shortest(e.fat),    Numbers::shortest(e.carb),
                           Numbers::shortest(e.calo)}
                   .join(u' ');
    }
    // The lines are joined without a final newline, which is the same form lines() gives, so the
    // two strings can be compared as they are and a mismatch prints as readable rows.
    return lines.join(u'\n').toStdString();
}

// Builds the expected text from one string per entry. The newline goes in before a line once
// something has been collected, so no entries at all give an empty string, as entryLines does.
std::string lines(std::initializer_list<const char*> texts) {
    std::string text;
    for (const char* line : texts)
        text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

// One sheet and the entries it must give. The sheet is built afresh from the rows for each case,
// so no case depends on the one before it.
struct ReadCase {
    const char* what;
    Rows rows;
    std::string expected;
};

} // namespace

TEST(WorkbookReading, RulesOfRowsAndCells) {
    // The amounts in a row belong to the row's weight and are read per 100 g: 3 g of protein in
    // 150 g gives 3 * 100 / 150 = 2. A weight of -5 becomes 1, so the same 3 g gives 300. Scaling
    // comes before rounding: 1.005 in 30 g gives 3.35, whereas rounding first to 1 would give
    // 3.33.
    const ReadCase cases[] = {
        {"weights: a text an integer only, 0 and no text give 100, below 1 gives 1",
         {{"Список"},
          {"целое", 150, 3, 6, 9, 30},
          {"с точкой", "150.5", 3, 6, 9, 30},
          {"с нулём", "150.0", 3, 6, 9, 30},
          {"минус", "-5", 3, 6, 9, 30},
          {"пусто", "", 3, 6, 9, 30},
          {"ноль", 0, 3, 6, 9, 30},
          {"текстом", " 60 ", 3, 6, 9, 30}},
         lines({"0 150 целое 2 4 6 20", "0 100 с точкой 3 6 9 30", "0 100 с нулём 3 6 9 30",
                "0 1 минус 300 600 900 3000", "0 100 пусто 3 6 9 30", "0 100 ноль 3 6 9 30",
                "0 60 текстом 5 10 15 50"})},
        {"weights: a number with decimals has two of them, the amounts are of the number as written",
         {{"Список"},
          {"после подгонки", 80.6, 5.642, 0.806, 63.5928, 277.264},
          {"доли грамма", 0.49, 0, 0, 0, 4.899951},
          {"три знака", 33.333, 1, 1, 1, 10},
          {"меньше сотой", 0.004, 3, 6, 9, 30},
          {"минус доля", -0.5, 3, 6, 9, 30}},
         lines({"0 80.6 после подгонки 7 1 78.9 344", "0 0.49 доли грамма 0 0 0 999.99",
                "0 33.33 три знака 3 3 3 30", "0 100 меньше сотой 3 6 9 30",
                "0 1 минус доля 300 600 900 3000"})},
        {"amounts: scaled to 100 g, then two decimals; a comma reads as 0",
         {{"Список"},
          {"запятая", 100, "12,5", 6.66666, "1.005", 133.335},
          {"треть", 30, 1, 1, 1, 10},
          {"до округления", 30, "1.005", 0.0149, 2, 10},
          {"булево", 100, "TRUE", 1, 1, 10}},
         lines({"0 100 запятая 0 6.67 1 133.34", "0 30 треть 3.33 3.33 3.33 33.33",
                "0 30 до округления 3.35 0.05 6.67 33.33", "0 100 булево 0 1 1 10"})},
        {"below nothing: 0, like an unreadable value",
         {{"Список"}, {"минус белок", 100, -1, 6, 9, 30}, {"минус ккал", 100, 1, 1, 1, -10}},
         lines({"0 100 минус белок 0 6 9 30"})},
        {"no energy per 100 g: dropped",
         {{"Список"}, {"Вода", 200, 0, 0, 0, 0}, {"Чай", 200, 0, 0, 0, "0.004"}, {"Сок", 200, 1, 0, 20, 90}},
         lines({"0 200 Сок 0.5 0 10 45"})},
        {"plan: slot rows set the slot, trimmed and exact; a lower-case slot name is a food",
         {{"План на неделю"},
          {"Завтрак "},
          {"Каша", 50, 6, 3, 30, 175},
          {"завтрак", 100, 0, 0, 0, 0},
          {"завтрак", 100, 1, 1, 1, 10},
          {"Обед"},
          {"Суп", 200, 4, 2, 10, 90},
          {"Ужин"},
          {"Кефир", 250, 7.5, 2.5, 10, 100}},
         lines({"0 50 Каша 12 6 60 350", "0 100 завтрак 1 1 1 10", "2 200 Суп 2 1 5 45",
                "4 250 Кефир 3 1 4 40"})},
        {"list and recipe: every entry in slot 0, slot rows only skipped",
         {{""}, {"Обед"}, {"Суп", 200, 4, 2, 10, 90}, {"Ужин"}, {"Кефир", 100, 3, 1, 4, 40}},
         lines({"0 200 Суп 2 1 5 45", "0 100 Кефир 3 1 4 40"})},
        {"scan rows count slots, at most up to the last slot, and switch to the plan mode",
         {{"Список"},
          {"scan"},
          {"первый", 100, 1, 1, 1, 10},
          {"SCAN 2"},
          {"второй", 100, 1, 1, 1, 10},
          {"Ужин"},
          {"scan"},
          {"после ужина", 100, 1, 1, 1, 10},
          {"scan"},
          {"scan"},
          {"шестой", 100, 1, 1, 1, 10}},
         lines({"0 100 первый 1 1 1 10", "1 100 второй 1 1 1 10", "4 100 после ужина 1 1 1 10",
                "4 100 шестой 1 1 1 10"})},
        {"row 1: plan and scan win over list, list over recipe",
         {{"Список: план"}, {"Обед"}, {"Суп", 100, 1, 1, 1, 10}},
         lines({"2 100 Суп 1 1 1 10"})},
        {"skipped rows: totals, balance and titles, any case where so stated",
         {{"Список"},
          {"#", 100, 1, 1, 1, 10},
          {"", 100, 1, 1, 1, 10},
          {"итого за неделю", 100, 1, 1, 1, 10},
          {"ИТОГО В ИНГРИДИЕНТАХ", 100, 1, 1, 1, 10},
          {"бжук в 100 г.", 100, 1, 1, 1, 10},
          {"Дневник питания 5 марта", 100, 1, 1, 1, 10},
          {"Баланс БЖУ в %  20-30-50", 100, 1, 1, 1, 10},
          {"баланс", 100, 1, 1, 1, 10},
          {"дневник питания", 100, 1, 1, 1, 10}},
         lines({"0 100 баланс 1 1 1 10", "0 100 дневник питания 1 1 1 10"})},
    };
    // An entry whose energy comes out as 0 is expected to vanish, not to show up with zeros: a
    // text of 0.004 in 200 g is 0.002 per 100 g, which rounds to 0. A negative energy counts as 0
    // and goes the same way.
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Workbook::ReadResult state = Workbook::readWorkbook(sheetOf(c.rows));
        // Checked apart from the entries, because a sheet may be taken and still give none; an
        // empty list alone would not tell that from a sheet that was refused.
        EXPECT_TRUE(state.sheetRead);
        EXPECT_EQ(entryLines(state), c.expected);
        EXPECT_EQ(state.count(), state.entries.size());
    }
}

// The mode depends on words in row 1, found in any letter case and among other words. When several
// match, the order is plan or scan, then list, then recipe; with none of them, or with an empty
// first row, the sheet is read as a list.
TEST(WorkbookReading, FirstRowChoosesTheLayout) {
    const struct {
        const char* first;
        Workbook::ReadMode mode;
    } cases[] = {{"План на неделю", Workbook::ReadMode::Plan}, {"scan", Workbook::ReadMode::Plan},
                 {"Рецепт борща", Workbook::ReadMode::Recipe}, {"СПИСОК и рецепт", Workbook::ReadMode::List},
                 {"Список, план", Workbook::ReadMode::Plan},   {"", Workbook::ReadMode::List},
                 {"Что-то другое", Workbook::ReadMode::List}};
    for (const auto& c : cases) {
        // Row 3 holds the title in a recipe, so the same sheet serves all the cases. In the other
        // modes that text has no energy beside it and must not turn up as a title either.
        const Workbook::ReadResult state =
            Workbook::readWorkbook(sheetOf({{c.first}, {}, {"Заголовок"}, {"Еда", 100, 1, 1, 1, 10}}));
        const Workbook::ReadMode mode = state.mode;
        EXPECT_EQ(mode, c.mode) << c.first;
        EXPECT_EQ(state.recipeTitle,
                  c.mode == Workbook::ReadMode::Recipe ? QStringLiteral("Заголовок") : QString())
            << c.first;
    }
}

// Follows a recipe sheet from top to bottom: row 3 gives the title, the ingredient rows the
// entries, the labelled row the cooked weight, and the rows below the preparation heading the
// text. The misspelt headings are what the reader looks for, so they must stay as they are.
TEST(WorkbookReading, RecipeGivesTitleWeightAndCookingText) {
    const Rows rows = {{"Рецепт"},
                       {},
                       {"Борщ"},
                       {},
                       {"Ингридиенты", "Вес г.", "Б г.", "Ж г.", "У г.", "Кк"},
                       {"Свёкла", 200, 3, 0.2, 17.6, 84},
                       {"Итого в ингридиентах:", 200, 3, 0.2, 17.6, 84},
                       {},
                       {"Вес готового продукта в г.", 450},
                       {"Баланс БЖУ в %  ", "14-2-84"},
                       {"БЖУК в 100 г. готового продукта", 100, 0.67, 0.04, 3.91, 18.67},
                       {},
                       {"Приготовлнние"},
                       {"Нарезать"},
                       {""},
                       {"Вес готового продукта: варить 1 час"},
                       {"Итого за 1 час"}};
    Workbook::ReadResult state = Workbook::readWorkbook(sheetOf(rows));
    // Several other rows carry a weight and an energy too, such as the totals and the values per
    // 100 g. Counting exactly one entry shows that they were not taken for ingredients.
    EXPECT_EQ(state.count(), 1);
    EXPECT_EQ(entryLines(state), lines({"0 200 Свёкла 1.5 0.1 8.8 42"}));
    EXPECT_EQ(state.recipeTitle, QStringLiteral("Борщ"));
    // The weight comes from the labelled row above the preparation heading. The line below the
    // heading that begins with the same words is part of the text and must not replace 450.
    EXPECT_EQ(state.importedRecipeWeight, 450);
    // Each kept line ends with a newline, the last one too. The blank row leaves no empty line
    // behind, and the row beginning with a totals label is skipped even inside the cooking text.
    EXPECT_EQ(state.importedRecipeText, QStringLiteral("Нарезать\nВес готового продукта: варить 1 час\n"));

    // A cooked weight that is no integer reads as 0; a later list read clears the recipe outputs.
    const Workbook::ReadResult again =
        Workbook::readWorkbook(sheetOf({{"Рецепт"}, {}, {"Суп"}, {"Вес готового продукта", "450.5"}}));
    EXPECT_EQ(again.importedRecipeWeight, 0);
    state = Workbook::readWorkbook(sheetOf({{"Список"}, {"Сыр", 100, 25, 30, 0, 360}}));
    EXPECT_EQ(state.recipeTitle, QString());
    EXPECT_EQ(state.importedRecipeWeight, 0);
    EXPECT_EQ(state.importedRecipeText, QString());
    EXPECT_EQ(entryLines(state), lines({"0 100 Сыр 25 30 0 360"}));
}

TEST(WorkbookReading, NarrowOrEmptySheetLeavesTheStateAlone) {
    // The first sheet has a good row but declares 5 columns, one fewer than the layout needs; the
    // second has the 6 columns but no rows.
    for (const XlsxSheet& sheet :
         std::vector<XlsxSheet>{sheetOf({{"Список"}, {"Сыр", 100, 25, 30, 0}}, 5), sheetOf({}, 6)}) {
        // Read, but no sheet to take: the session keeps its last read (AppSessionTest).
        const Workbook::ReadResult state = Workbook::readWorkbook(sheet);
        // A sheet of the wrong shape is not an error: ok() stays true and sheetRead alone says
        // that nothing was taken. A caller that looks at ok() only would replace its data with an
        // empty read.
        EXPECT_TRUE(state.ok());
        EXPECT_FALSE(state.sheetRead);
        EXPECT_EQ(state.count(), 0);
    }
}

TEST(WorkbookReading, CellTextForms) {
    // A number's text form is the shortest that still gives the same double, so 0.1 + 0.2 needs
    // all 17 digits. Small values are written out without an exponent, as with 7e-7 and -1.25e-12,
    // but 3e-14 keeps its exponent. Minus zero loses its sign.
    const struct {
        XlsxCell::Kind kind;
        double number;
        const char* string;
        const char* text;
    } cases[] = {{XlsxCell::Kind::Number, 150, "", "150"},
                 {XlsxCell::Kind::Number, 150.5, "", "150.5"},
                 {XlsxCell::Kind::Number, -5, "", "-5"},
                 {XlsxCell::Kind::Number, -0.0, "", "0"},
                 {XlsxCell::Kind::Number, 1e20, "", "100000000000000000000"},
                 {XlsxCell::Kind::Number, 0.1 + 0.2, "", "0.30000000000000004"},
                 {XlsxCell::Kind::Number, 6.66666, "", "6.66666"},
                 {XlsxCell::Kind::Number, 7e-7, "", "0.0000007"},
                 {XlsxCell::Kind::Number, -1.25e-12, "", "-0.00000000000125"},
                 {XlsxCell::Kind::Number, 1.2345678901234567e-5, "", "0.000012345678901234568"},
                 {XlsxCell::Kind::Number, 3e-14, "", "3e-14"},
                 {XlsxCell::Kind::Boolean, 1, "", "TRUE"},
                 {XlsxCell::Kind::Boolean, 0, "", "FALSE"},
                 {XlsxCell::Kind::Error, 0, "#DIV/0!", "#DIV/0!"},
                 {XlsxCell::Kind::Text, 0, " Сыр ", " Сыр "}};
    for (const auto& c : cases) {
        XlsxCell cell;
        cell.kind = c.kind;
        cell.number = c.number;
        cell.string = QString::fromUtf8(c.string);
        // Booleans take their text from the number field, and errors and texts from the string
        // field. A text comes back with its outer spaces: trimming is left to whoever reads the
        // cell.
        EXPECT_EQ(cell.text(), QString::fromUtf8(c.text)) << c.text;
    }
}

// The two roundings have to agree on every double, since entries rounded by one are compared with
// values rounded by the other. The list mixes awkward cases: halves that binary cannot hold
// exactly, an exact half (0.125), both zeros and numbers far too large to have decimals.
TEST(WorkbookReading, HundredthsShortcutRoundsAsNumbers) {
    std::vector<double> values = {0.0,  -0.0, 2.675, 1.005, 133.335, 6.66666,   0.125,  -2.5,
                                  1e-7, 1e11, 1e13,  1e300, 8.8,     0.1 + 0.2, 99.995, -0.004999};
    // Numbers that already have at most two decimals, from -200 to 200 in steps of 0.07; rounding
    // must give the same double back from both functions.
    for (int k = -20000; k <= 20000; k += 7)
        values.push_back(k / 100.0);
    // A fixed seed makes every run test the same numbers. The generator relies on unsigned
    // arithmetic wrapping around, which is well defined in C++; a signed seed would overflow.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245 + 12345;
        // Spreads the values over about -501.5 to 501.5. Dividing by 997 gives long fractions in
        // place of neat decimals.
        values.push_back((static_cast<double>(seed % 1000000) - 500000) / 997.0);
    }
    // The comparison is exact, with no tolerance: a difference in the last bit is a failure.
    for (double v : values)
        EXPECT_EQ(Workbook::roundToHundredths(v), Numbers::roundTo(v, 2)) << v;
}

TEST(WorkbookReading, NumberCellsReadAsTheirTexts) {
    // A number cell gives the same entry as a text cell holding the number's text form; but for a
    // weight with decimals, which only a number gives (so it stays one here).
    const std::vector<double> weights = {150, 150.5, -5, 0, 1e20, 9.3e18, -1e300, 3, 0.01, 0.49};
    const std::vector<double> amounts = {6.66666, 2.675, 1e-7,    1.2345678901234567e-5, 0.005,  1e15 + 0.5,
                                         1e300,   -0.0,  133.335, 1e14 + 0.25,           99.995, -2.5,
                                         7e-7,    5e-7,  3e-9};
    for (double weight : weights) {
        // Protein, fat and carbohydrate take three neighbouring amounts, and the window moves on
        // by one each time, so the same amount is tried in different columns and beside different
        // weights. The bound keeps i + 2 inside the list.
        for (size_t i = 0; i + 3 < amounts.size(); ++i) {
            std::vector<Value> numbers = {"Еда", weight, amounts[i], amounts[i + 1], amounts[i + 2], 100};
            std::vector<Value> texts = {"Еда"};
            for (size_t k = 1; k < numbers.size(); ++k) {
                const double number = numbers[k].number;
                // Only the weight, at index 1, may stay a number. As a text "150.5" is no integer
                // and would read as 100, while the number 150.5 keeps its decimals, so the two
                // sheets would rightly differ.
                if (k == 1 && number != std::trunc(number))
                    texts.push_back(number);
                else
                    texts.push_back(XlsxCell::numberText(number).toUtf8().constData());
            }
            const Workbook::ReadResult fromNumbers = Workbook::readWorkbook(sheetOf({{"Список"}, numbers}));
            const Workbook::ReadResult fromTexts = Workbook::readWorkbook(sheetOf({{"Список"}, texts}));
            EXPECT_EQ(entryLines(fromNumbers), entryLines(fromTexts)) << weight << " " << amounts[i];
        }
    }
}
