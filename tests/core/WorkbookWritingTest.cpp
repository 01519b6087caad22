// The three written layouts, inspected cell by cell in the written XML: positions, values, kinds,
// styles, widths; and read back by the program's own reader.

#include "TestSupport.h"
#include "XlsxTestFiles.h"
#include "core/app/Numbers.h"
#include "core/catalogue/FoodCsv.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/XlsxReader.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>

#include <clocale>
#include <functional>
#include <gtest/gtest.h>

namespace {

// What a cell's style shows: borders, alignment, wrapping, fill, number format.
struct Look {
    // True only if no side of the border has a style other than thin.
    bool thinBorders = false;
    // The horizontal alignment as the style part names it, empty where the style sets none.
    QString align;
    bool wrap = false;
    QString fill;
    // The id of one of the built-in Excel formats: 0 is General, 1 is "0" and 2 is "0.00". It
    // changes what is displayed, never the stored value.
    int numberFormat = 0;
    bool operator==(const Look&) const = default;
};

// A null string, which Qt treats as equal to an empty one, so it matches both a missing attribute
// and a missing colour. It and the strings after it must stay above the looks: objects in one
// source file are initialised from top to bottom, and the looks copy them.
const QString none;
const QString center = QStringLiteral("center");
const QString left = QStringLiteral("left");
const QString right = QStringLiteral("right");
// Stored as ARGB, so the first two digits are the opacity and the colour proper is DDDDDD.
const QString grey = QStringLiteral("FFDDDDDD");
const Look defaultLook{false, none, false, none, 0};
const Look header{true, center, false, none, 0};
const Look name{true, left, true, none, 0};
const Look text{false, left, true, none, 0};
const Look grid{true, none, false, none, 0};
const Look number{true, right, false, none, 2};
const Look shaded{true, none, false, grey, 0};
const Look shadedNumber{true, right, false, grey, 2};
// For a weight with decimals: format 1 shows 150.4 as 150, while the cell goes on holding 150.4.
const Look wholeGrams{true, none, false, none, 1};

// Lets a failed comparison print both looks in words; without it GoogleTest would show only raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{borders " << l.thinBorders << ", align " << l.align.toStdString() << ", wrap " << l.wrap
               << ", fill " << l.fill.toStdString() << ", format " << l.numberFormat << "}";
}

// A written workbook opened up: the decoded sheet, and each cell's kind, stored value and look
// from the sheet and style parts.
class Written {
public:
    // Opens the same bytes in two ways: through the program's reader for the texts, and as raw XML
    // for what the reader does not report, such as styles, widths and the exact stored digits.
    explicit Written(const QByteArray& xlsx)
        : sheet(XlsxReader::readFirstSheet(xlsx, QStringLiteral("t.xlsx"))),
          sheetXml(XlsxTestFiles::part(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"))),
          workbookXml(XlsxTestFiles::part(xlsx, QStringLiteral("xl/workbook.xml"))) {
        readStyles(XlsxTestFiles::part(xlsx, QStringLiteral("xl/styles.xml")));
        QXmlStreamReader xml(sheetXml);
        QString ref;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == u"c") {
                // The value element lies inside its cell element, so the reference is remembered
                // until the value arrives. A cell that has no value keeps the empty string set
                // here and counts as blank.
                ref = a.value(QLatin1String("r")).toString();
                m_cells[ref] = {a.value(QLatin1String("t")).toString(), QString(),
                                a.value(QLatin1String("s")).toInt()};
            } else if (xml.name() == u"v") {
                // For a shared string this is an index into the string table, not the text. Texts
                // therefore have to be asked for through textAt.
                m_cells[ref].value = xml.readElementText();
            } else if (xml.name() == u"col") {
                widths.append({a.value(QLatin1String("min")).toInt(), a.value(QLatin1String("max")).toInt(),
                               a.value(QLatin1String("width")).toDouble()});
            }
        }
    }

    // Tells an absent cell from a styled blank one: both read as an empty text, but only the blank
    // has an element in the sheet.
    bool has(const QString& ref) const { return m_cells.contains(ref); }
    // "text", "number" or "blank".
    std::string kind(const QString& ref) const {
        // value() gives a default cell for an unknown reference and does not insert one, so a
        // missing cell reports "blank" as well. Use has() where the difference matters.
        const Cell c = m_cells.value(ref);
        if (c.type == u"s" || c.type == u"inlineStr" || c.type == u"str")
            return "text";
        return c.value.isEmpty() ? "blank" : "number";
    }
    // Splits a reference such as "B12" into column 1 and row 12. Only one-letter columns work,
    // which is enough for layouts that span A to F.
    std::string textAt(const QString& ref) const {
        const int column = ref.at(0).unicode() - u'A';
        return sheet.text(ref.mid(1).toInt(), column).toStdString();
    }
    double numberAt(const QString& ref) const { return m_cells.value(ref).value.toDouble(); }
    QString stored(const QString& ref) const { return m_cells.value(ref).value; }
    // Goes from the cell to its style index and from there to the look. A cell without a style
    // attribute has index 0, the workbook's default style, and so has a missing cell.
    Look look(const QString& ref) const { return m_looks.value(m_cells.value(ref).style); }

    // A span of columns that share one width. Both ends are included and count from 1, so 2 to 6
    // means B to F.
    struct Width {
        int first;
        int last;
        double width;
    };
    XlsxSheet sheet;
    QByteArray sheetXml;
    QByteArray workbookXml;
    QList<Width> widths;

private:
    struct Cell {
        QString type;
        QString value;
        // Position in the cellXfs list of the style part, and so also in m_looks.
        int style = 0;
    };

    // Resolves fills and borders while it reads the cell formats, in a single pass. That works
    // because the spreadsheet format puts both lists before cellXfs in the part.
    void readStyles(const QByteArray& bytes) {
        QXmlStreamReader xml(bytes);
        QList<QString> fills;
        QList<bool> borders;
        QString section;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const auto tag = xml.name();
            // cellStyleXfs is tracked although nothing is read from it: its children are also
            // called xf, and if they were appended to m_looks every style index would be shifted.
            if (tag == u"fills" || tag == u"borders" || tag == u"cellXfs" || tag == u"cellStyleXfs") {
                section = tag.toString();
            } else if (section == u"fills" && tag == u"fill") {
                // Each fill gets an entry even if it names no colour, because cells refer to fills
                // by position. Leaving out the uncoloured ones would move the grey to another
                // index.
                fills.append(QString());
            } else if (section == u"fills" && tag == u"fgColor") {
                fills.last() = a.value(QLatin1String("rgb")).toString();
            } else if (section == u"borders" && tag == u"border") {
                // Starts as thin and is turned off by the first side that has another style or
                // none, so one missing edge is enough to fail the check for a grid cell.
                borders.append(true);
                m_sides = 0;
            } else if (section == u"borders" &&
                       (tag == u"left" || tag == u"right" || tag == u"top" || tag == u"bottom")) {
                if (a.value(QLatin1String("style")) != u"thin")
                    borders.last() = false;
            } else if (section == u"cellXfs" && tag == u"xf") {
                Look l;
                l.numberFormat = a.value(QLatin1String("numFmtId")).toInt();
                // The bounds-checked value() yields an empty colour for an index outside the list,
                // where at() would stop the test program.
                l.fill = fills.value(a.value(QLatin1String("fillId")).toInt());
                l.thinBorders = borders.value(a.value(QLatin1String("borderId")).toInt());
                m_looks.append(l);
            } else if (section == u"cellXfs" && tag == u"alignment") {
                // The alignment element sits inside its format, so it belongs to the look appended
                // last. A format without one keeps no alignment and no wrapping.
                m_looks.last().align = a.value(QLatin1String("horizontal")).toString();
                m_looks.last().wrap = a.value(QLatin1String("wrapText")) == u"1";
            }
        }
    }

    QMap<QString, Cell> m_cells;
    QList<Look> m_looks;
    int m_sides = 0;
};

QString at(const char* ref) {
    return QString::fromLatin1(ref);
}

// Checks a row A..F: texts or numbers as written, and their looks.
void expectRow(const Written& w, int row, const std::vector<std::string>& values,
               const std::vector<Look>& looks) {
    // Checks as many columns as there are values, starting at A, so a shorter list leaves the rest
    // of the row unchecked. The looks must be at least as many as the values, since they are
    // indexed alike.
    for (size_t c = 0; c < values.size(); ++c) {
        const QString ref = QChar(u'A' + static_cast<char16_t>(c)) + QString::number(row);
        SCOPED_TRACE(ref.toStdString());
        EXPECT_EQ(w.textAt(ref), values[c]);
        EXPECT_EQ(w.look(ref), looks[c]);
    }
}

} // namespace

TEST(WorkbookWriting, PlanOfOneBreakfastEntry) {
    // Amounts in the plan are for the weight eaten: 50 g of a food with 12 g of protein and 350
    // kcal per 100 g gives 6 and 175.
    const Written w(Workbook::writePlanWorkbook({makeEat(QStringLiteral("Каша"), 50, 12, 6, 60, 350, 0)}));
    EXPECT_EQ(w.textAt(at("A1")), "План питания");
    EXPECT_EQ(w.look(at("A1")), defaultLook);
    EXPECT_FALSE(w.has(at("A2")) || w.has(at("A3")));
    // The shares are of energy, not of mass. With 4, 9 and 4 kcal a gram, 6, 3 and 30 g give 24,
    // 27 and 120 of 171 kcal, which is 14, 16 and 70 percent.
    expectRow(w, 4, {"Баланс БЖУ в %  14-16-70   |   175 Ккал", "Вес г.", "Б г.", "Ж г.", "У г.", "Кк"},
              {header, header, header, header, header, header});
    expectRow(w, 5, {"Завтрак", "", "", "", "", ""}, {header, grid, grid, grid, grid, grid});
    expectRow(w, 6, {"Каша", "50", "6", "3", "30", "175"}, {name, grid, number, number, number, number});
    // The subtotal of the meal has no label, and its grey fill is what sets it apart. With a
    // single entry it equals the entry, and so does the day total below it.
    expectRow(w, 7, {"", "50", "6", "3", "30", "175"},
              {grid, shaded, shadedNumber, shadedNumber, shadedNumber, shadedNumber});
    expectRow(w, 8, {"Итого за день:", "50", "6", "3", "30", "175"},
              {number, grid, number, number, number, number});
    EXPECT_EQ(w.sheet.rowCount, 8);
    // Cell kinds: texts (also the empty ones, stored as styled blanks) and numbers.
    EXPECT_EQ(w.kind(at("A5")), "text");
    // The blanks beside the slot name still exist as cells, since a border can only be drawn on a
    // cell that is written.
    EXPECT_EQ(w.kind(at("B5")), "blank");
    EXPECT_EQ(w.kind(at("B6")), "number");
    EXPECT_EQ(w.kind(at("F6")), "number");
}

TEST(WorkbookWriting, PlanSectionsFollowTheSlots) {
    const QList<Eat> entries = {makeEat(QStringLiteral("Каша"), 200, 3, 2, 15, 90, 0),
                                makeEat(QStringLiteral("Кофе"), 150, 0.2, 0, 0.3, 2, 0),
                                makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2)};
    const Written w(Workbook::writePlanWorkbook(entries));
    // Slot 1 has no entries and gets neither a heading nor a subtotal, so the heading of slot 2
    // directly follows the subtotal of the first meal, in row 9.
    const struct {
        int row;
        const char* a;
        const char* b;
        Look lookB;
    } rows[] = {{5, "Завтрак", "", grid}, {6, "Каша", "200", grid},
                {7, "Кофе", "150", grid}, {8, "", "350", shaded},
                {9, "Обед", "", grid},    {10, "Суп", "300", grid},
                {11, "", "300", shaded},  {12, "Итого за день:", "650", grid}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(w.textAt(QStringLiteral("A%1").arg(r.row)), r.a);
        EXPECT_EQ(w.textAt(QStringLiteral("B%1").arg(r.row)), r.b);
        EXPECT_EQ(w.look(QStringLiteral("B%1").arg(r.row)), r.lookB);
    }
    EXPECT_EQ(w.sheet.rowCount, 12);
    // Subtotals and the day total are sums of the unrounded amounts.
    EXPECT_DOUBLE_EQ(w.numberAt(at("C8")), 2 * 3 + 1.5 * 0.2);
    EXPECT_DOUBLE_EQ(w.numberAt(at("F11")), 120);
    // The day total adds the entries of all meals: 200 g at 90 is 180, 150 g at 2 is 3 and 300 g
    // at 40 is 120, together 303.
    EXPECT_DOUBLE_EQ(w.numberAt(at("F12")), 180 + 3 + 120);
    // 12.3, 7 and 45.45 g give 49.2, 63 and 181.8 of 294 kcal: 16.7, 21.4 and 61.8 percent, each
    // rounded on its own.
    EXPECT_EQ(w.textAt(at("A4")), "Баланс БЖУ в %  17-21-62   |   303 Ккал");
}

TEST(WorkbookWriting, FittedWeightsShowWholeGramsAndTheirSums) {
    // Calorie Fit leaves two decimals: each weight is stored as it is, beside the amounts of it,
    // and shown as whole grams by its number format ("0"); every weight total is the sum of the
    // whole grams shown above it (300, not 300.8), while the amounts stay exact.
    const QList<Eat> fitted = {makeEat(QStringLiteral("Гречка"), 150.4, 4, 1, 20, 100, 0),
                               makeEat(QStringLiteral("Кефир"), 150.4, 3, 1, 4, 40, 0)};
    const Written plan(Workbook::writePlanWorkbook(fitted));
    // Only the name and the weight are compared here. The look is the point: a weight with
    // decimals takes the whole-gram format, while whole weights elsewhere keep the plain grid
    // look.
    expectRow(plan, 6, {"Гречка", "150.4"}, {name, wholeGrams});
    expectRow(plan, 7, {"Кефир", "150.4"}, {name, wholeGrams});
    expectRow(plan, 8, {"", "300"}, {grid, shaded});
    expectRow(plan, 9, {"Итого за день:", "300"}, {number, grid});
    EXPECT_EQ(plan.kind(at("B8")), "number");
    EXPECT_DOUBLE_EQ(plan.numberAt(at("F6")), 1.504 * 100);
    // The energy total uses the full 150.4 g of each food and gives 210.56. Had it followed the
    // shown grams it would be 210 and no longer match the rows above it.
    EXPECT_DOUBLE_EQ(plan.numberAt(at("F9")), 1.504 * 100 + 1.504 * 40);

    // The recipe's own fields play no part in this check, so a default one will do. Its ingredient
    // table has to follow the same rule for weights as the plan.
    const Written recipe(Workbook::writeRecipeWorkbook(Name4(), fitted));
    expectRow(recipe, 6, {"Гречка", "150.4"}, {name, wholeGrams});
    expectRow(recipe, 8, {"Итого в ингридиентах:", "300"}, {shadedNumber, shaded});
}

TEST(WorkbookWriting, WhatIsWrittenReadsBackToTheSameValues) {
    // Weights as the calorie fit leaves them, with the per-100 g values of the catalogue: each
    // layout reads back to the same values per 100 g (two decimals, as they are kept) and the same
    // weight (the list claims 100 g for every food).
    const QList<Eat> entries = {
        makeEat(QStringLiteral("Масло сливочное"), 0.49, 0.5, 82.5, 0.8, 999.99, 0),
        makeEat(QStringLiteral("Рис"), 80.6, 7, 1, 78.9, 344, 0),
        makeEat(QStringLiteral("Соль"), 0.01, 0, 0, 0, 0.01, 1),
        makeEat(QStringLiteral("Порошок"), 1, 100.5, 0, 0, 400, 1),
        makeEat(QStringLiteral("Гречка"), 35.27, 12.6, 3.3, 57.1, 313, 2),
        makeEat(QStringLiteral("Творог"), 123.45, 16.5, 9, 2, 159.33, 2),
        makeEat(QStringLiteral("Кефир"), 2500.75, 2.8, 3.2, 4.1, 56, 3),
        makeEat(QStringLiteral("Сахар"), 7.5, 0, 0, 99.8, 399, 4),
        makeEat(QStringLiteral("Хлеб"), 200, 7.7, 3, 49.8, 264.99, 4),
    };
    Name4 recipe;
    recipe.name = QStringLiteral("Ужин");
    // Has a decimal on purpose: the layout rounds the cooked weight, so 450 is what must come
    // back.
    recipe.weight = 449.6;
    // The flags say what each layout can carry. A list states 100 g for every food, and neither a
    // list nor a recipe has meal headings, so their entries return in slot 0.
    const struct {
        const char* layout;
        QByteArray bytes;
        bool keepsWeights;
        bool keepsSlots;
    } layouts[] = {{"plan", Workbook::writePlanWorkbook(entries), true, true},
                   {"recipe", Workbook::writeRecipeWorkbook(recipe, entries), true, false},
                   {"list", Workbook::writeListWorkbook(entries), false, false}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.layout);
        const Workbook::ReadResult read = Workbook::readWorkbookBytes(layout.bytes, QStringLiteral("t.xlsx"));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        // Has to stop the test, not just record a failure, because the loop below uses the same
        // index for both lists.
        ASSERT_EQ(read.count(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const Eat& written = entries.at(i);
            const Eat& back = read.entries.at(i);
            SCOPED_TRACE(written.name.toStdString());
            EXPECT_EQ(back.name, written.name);
            // The tolerance is a tenth of the smallest step kept, so a value that is off by one
            // hundredth still fails.
            EXPECT_NEAR(back.weight, layout.keepsWeights ? written.weight : 100, 0.001);
            EXPECT_EQ(back.clock, layout.keepsSlots ? written.clock : 0);
            EXPECT_NEAR(back.prote, written.prote, 0.001);
            EXPECT_NEAR(back.fat, written.fat, 0.001);
            EXPECT_NEAR(back.carb, written.carb, 0.001);
            EXPECT_NEAR(back.calo, written.calo, 0.001);
        }
    }
    // The cooked weight is written and read in whole grams.
    EXPECT_EQ(Workbook::readWorkbookBytes(layouts[1].bytes, QStringLiteral("t.xlsx")).importedRecipeWeight,
              450);

    // Many more fitted weights, each with two decimals, with values of two decimals: every plan
    // reads back exactly.
    QList<Eat> fitted;
    unsigned seed = 2024;
    // A small generator with a fixed start, so every run writes the same workbook. The shift drops
    // the low bits, which repeat after short cycles in this kind of generator. The result is a
    // double, so dividing it by 100 keeps the decimals.
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245 + 12345;
        return static_cast<double>((seed >> 8) % range);
    };
    // Weights run from 0.01 to 3000 g and energies from 0.01 to 900. The added 1 matters: a zero
    // energy would drop the entry on reading and a zero weight would come back as 100. C++ does
    // not fix the order in which the arguments are evaluated, so nothing here may depend on which
    // draw lands where.
    for (int i = 0; i < 5000; ++i)
        fitted.append(makeEat(QStringLiteral("Еда %1").arg(i), (next(300000) + 1) / 100, next(10000) / 100,
                              next(10000) / 100, next(10000) / 100, (next(90000) + 1) / 100, 0));
    const Workbook::ReadResult read =
        Workbook::readWorkbookBytes(Workbook::writePlanWorkbook(fitted), QStringLiteral("t.xlsx"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    // Exact equality over the whole list, order included. It holds because the amounts are stored
    // unrounded and are rounded only after being scaled back to 100 g.
    EXPECT_EQ(read.entries, fitted);
}

TEST(WorkbookWriting, BalanceTextInA4) {
    // The energy in the heading is cut to whole kilocalories, not rounded: 99.9 shows as 99, and
    // 10 g at 899 is 89.9 and shows as 89. Without any protein, fat or carbohydrate the shares are
    // 0-0-0, not the result of a division by zero.
    const struct {
        QList<Eat> entries;
        const char* a4;
    } cases[] = {
        {{makeEat(QStringLiteral("Вода"), 300, 0, 0, 0, 0)}, "Баланс БЖУ в %  0-0-0   |   0 Ккал"},
        {{makeEat(QStringLiteral("Кофе"), 100, 0, 0, 0, 99.9)}, "Баланс БЖУ в %  0-0-0   |   99 Ккал"},
        {{makeEat(QStringLiteral("Масло"), 10, 0, 100, 0, 899)}, "Баланс БЖУ в %  0-100-0   |   89 Ккал"},
        {{}, "Баланс БЖУ в %  0-0-0   |   0 Ккал"},
    };
    for (const auto& c : cases) {
        const Written w(Workbook::writePlanWorkbook(c.entries));
        EXPECT_EQ(w.textAt(at("A4")), c.a4);
    }
    // No entries: no sections, only the day total.
    const Written empty(Workbook::writePlanWorkbook({}));
    EXPECT_EQ(empty.textAt(at("A5")), "Итого за день:");
}

TEST(WorkbookWriting, AmountsAreStoredUnrounded) {
    const Written w(
        Workbook::writePlanWorkbook({makeEat(QStringLiteral("Сыр"), 100, 6.66666, 1.0 / 3, 0, 0)}));
    // Compares the digits in the XML, since a comparison of doubles could hide a change in how the
    // number is written.
    EXPECT_EQ(w.stored(at("C6")), QStringLiteral("6.66666"));
    // A third has no finite decimal form, so the stored text has to carry enough digits to come
    // back within 1e-15.
    EXPECT_NEAR(w.numberAt(at("D6")), 1.0 / 3, 1e-15);
    EXPECT_EQ(w.look(at("C6")).numberFormat, 2); // shown as 6.67
}

TEST(WorkbookWriting, ListClaimsHundredGramsAndRoundsValues) {
    // The weights 250 and 33 and the slot of the first food must leave no trace: a list describes
    // foods per 100 g, not portions eaten.
    const Written w(
        Workbook::writeListWorkbook({makeEat(QStringLiteral("Сыр"), 250, 2.675, 30, 0, 360.004, 2),
                                     makeEat(QStringLiteral("Хлеб"), 33, 7.5, 133.335, 50, 250)}));
    EXPECT_EQ(w.textAt(at("A1")), "Список продуктов");
    EXPECT_EQ(w.look(at("A1")), defaultLook);
    expectRow(w, 3, {"Список продуктов, БЖУ и калорийность для 100г.", "", "", "", "", ""},
              {header, grid, grid, grid, grid, grid});
    expectRow(w, 4, {"", "Вес г.", "Б г.", "Ж г.", "У г.", "Кк"},
              {header, header, header, header, header, header});
    // 2.675 becomes 2.67 because the nearest double lies slightly below 2.675. Unlike in a plan,
    // the stored value itself is rounded, so 360.004 is written as 360.
    expectRow(w, 5, {"Сыр", "100", "2.67", "30", "0", "360"}, {name, grid, number, number, number, number});
    expectRow(w, 6, {"Хлеб", "100", "7.5", "133.34", "50", "250"},
              {name, grid, number, number, number, number});
    EXPECT_EQ(w.sheet.rowCount, 6);
}

TEST(WorkbookWriting, RecipeLayout) {
    Name4 recipe;
    recipe.name = QStringLiteral("Борщ");
    recipe.desc = QStringLiteral("Нарезать\n\nВарить");
    recipe.weight = 449.6;
    recipe.prote = 1.234;
    recipe.fat = 2.675;
    recipe.carb = 5;
    recipe.calo = 41.005;
    const Written w(
        Workbook::writeRecipeWorkbook(recipe, {makeEat(QStringLiteral("Свёкла"), 200, 1.5, 0.1, 8.8, 42),
                                               makeEat(QStringLiteral("Вода"), 300, 0, 0, 0, 0)}));
    EXPECT_EQ(w.textAt(at("A1")), "Рецепт");
    EXPECT_EQ(w.textAt(at("A3")), "Борщ");
    EXPECT_EQ(w.look(at("A3")), defaultLook);
    EXPECT_FALSE(w.has(at("A2")) || w.has(at("A4")));
    expectRow(w, 5, {"Ингридиенты", "Вес г.", "Б г.", "Ж г.", "У г.", "Кк"},
              {header, header, header, header, header, header});
    expectRow(w, 6, {"Свёкла", "200", "3", "0.2", "17.6", "84"},
              {name, grid, number, number, number, number});
    expectRow(w, 7, {"Вода", "300", "0", "0", "0", "0"}, {name, grid, number, number, number, number});
    // The 500 here is the raw weight of the ingredients. The cooked weight is a value of the
    // recipe's own and stands in row 10; the two need not agree.
    expectRow(w, 8, {"Итого в ингридиентах:", "500", "3", "0.2", "17.6", "84"},
              {shadedNumber, shaded, shadedNumber, shadedNumber, shadedNumber, shadedNumber});
    EXPECT_FALSE(w.has(at("A9")));
    expectRow(w, 10, {"Вес готового продукта в г.", "450"}, {number, grid});
    expectRow(w, 11, {"Баланс БЖУ в %  ", "14-2-84"}, {number, number});
    // The shares are written as a text, so that no program can take "14-2-84" for a date or a
    // number.
    EXPECT_EQ(w.kind(at("B11")), "text");
    // These come from the recipe's own values and are rounded to two decimals when written, unlike
    // the ingredient amounts above, which follow from the entries.
    expectRow(w, 12, {"БЖУК в 100 г. готового продукта", "100", "1.23", "2.67", "5", "41.01"},
              {number, grid, number, number, number, number});
    EXPECT_FALSE(w.has(at("A13")));
    EXPECT_EQ(w.textAt(at("A14")), "Приготовлнние");
    EXPECT_EQ(w.look(at("A14")), defaultLook);
    expectRow(w, 15, {"Нарезать"}, {text});
    // A blank line of the description keeps its own row, so the paragraphs look as they were
    // typed. It is lost only when the sheet is read back.
    expectRow(w, 16, {""}, {text});
    expectRow(w, 17, {"Варить"}, {text});
    EXPECT_EQ(w.sheet.rowCount, 17);

    // An empty description still gets one (empty) text row.
    recipe.desc.clear();
    const Written empty(Workbook::writeRecipeWorkbook(recipe, {}));
    // With no ingredients the total follows the table heading at once, and everything below moves
    // up by two rows compared with the recipe above.
    EXPECT_EQ(empty.textAt(at("A6")), "Итого в ингридиентах:");
    EXPECT_EQ(empty.textAt(at("A12")), "Приготовлнние");
    EXPECT_TRUE(empty.has(at("A13")));
    EXPECT_EQ(empty.look(at("A13")), text);
    EXPECT_EQ(empty.sheet.rowCount, 13);
}

TEST(WorkbookWriting, OneSheetWithTheColumnWidths) {
    for (const QByteArray& bytes : {Workbook::writePlanWorkbook({}), Workbook::writeListWorkbook({}),
                                    Workbook::writeRecipeWorkbook(Name4(), {})}) {
        const Written w(bytes);
        // The space after the tag name keeps the enclosing <sheets> element out of the count.
        EXPECT_EQ(w.workbookXml.count("<sheet "), 1);
        EXPECT_TRUE(w.workbookXml.contains("name=\"Sheet1\""));
        ASSERT_EQ(w.widths.size(), 2);
        // The stored width carries the character-width padding Excel adds (60 → 60.71).
        EXPECT_EQ(w.widths[0].first, 1);
        EXPECT_EQ(w.widths[0].last, 1);
        // The cast cuts off the padding, so the check does not depend on its exact size.
        EXPECT_EQ(static_cast<int>(w.widths[0].width), 60);
        EXPECT_EQ(w.widths[1].first, 2);
        EXPECT_EQ(w.widths[1].last, 6);
        EXPECT_EQ(static_cast<int>(w.widths[1].width), 10);
    }
}

TEST(WorkbookWriting, NumbersKeepTheirPointUnderACommaLocale) {
    // libxlsxwriter formats with printf; a Russian numeric locale must not turn 6.5 into "6,5".
    TestFolder folder;
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because the string returned by setlocale may be overwritten by the next
    // call to it.
    const std::string saved = previous ? previous : "C";
    bool haveLocale = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    // localedef runs only if the system lacks the locale, and builds it inside the test folder. If
    // the tool is missing or fails, its exit code is not 0 and the test is skipped.
    if (!haveLocale &&
        QProcess::execute(QStringLiteral("localedef"),
                          {QStringLiteral("-i"), QStringLiteral("ru_RU"), QStringLiteral("-f"),
                           QStringLiteral("UTF-8"), folder.file(QStringLiteral("ru_RU.UTF-8"))}) == 0) {
        // LOCPATH tells the C library where to find the locale just built. It is removed right
        // after use so that later locale lookups do not search a folder that will be gone.
        qputenv("LOCPATH", QFile::encodeName(folder.path()));
        haveLocale = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
        qunsetenv("LOCPATH");
    }
    if (!haveLocale)
        GTEST_SKIP() << "no Russian locale to test with";
    char formatted[16];
    // Formatted while the locale is set and checked after it is restored. Without this proof the
    // test could pass simply because the locale had no effect.
    std::snprintf(formatted, sizeof formatted, "%.1f", 6.5);
    const QByteArray bytes =
        Workbook::writePlanWorkbook({makeEat(QStringLiteral("Сыр"), 100, 6.5, 0, 0, 10)});
    // Goes before every assertion: a failing ASSERT leaves the function at once and would
    // otherwise leave the comma locale on for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_STREQ(formatted, "6,5"); // the locale is in force
    const Written w(bytes);
    EXPECT_EQ(w.stored(at("C6")), QStringLiteral("6.5"));
    EXPECT_EQ(static_cast<int>(w.widths[0].width), 60);
    EXPECT_FALSE(w.sheetXml.contains("6,5"));
}

TEST(WorkbookWriting, LayoutsReadBack) {
    // Per-100 g values with two decimals whose amounts at these weights round back exactly.
    const QList<Eat> entries = {makeEat(QStringLiteral("Каша"), 50, 12.34, 6, 60.5, 350, 0),
                                makeEat(QStringLiteral("Кофе"), 200, 0.2, 0, 0.35, 2.5, 0),
                                makeEat(QStringLiteral("Суп"), 250, 2.4, 1.2, 5.6, 40, 2),
                                makeEat(QStringLiteral("Кефир"), 100, 3, 1, 4, 40.75, 4)};
    Workbook::ReadResult state =
        Workbook::readWorkbookBytes(Workbook::writePlanWorkbook(entries), QStringLiteral("p.xlsx"));
    ASSERT_TRUE(state.ok());
    // For example, 12.34 g in 100 g makes 6.17 g at 50 g, and 6.17 * 100 / 50 is 12.34 again. The
    // slots come back as well, because the plan has a heading for each meal used.
    EXPECT_EQ(state.entries, entries);

    QList<Eat> list = entries;
    // This food has three decimals in each value and a slot of its own, so it shows what a list
    // does not keep: 7.456 returns as 7.46, the 33 g as 100 and the slot as 0.
    list.append(makeEat(QStringLiteral("Хлеб"), 33, 7.456, 1.234, 50.005, 250.111, 3));
    state = Workbook::readWorkbookBytes(Workbook::writeListWorkbook(list), QStringLiteral("l.xlsx"));
    ASSERT_TRUE(state.ok());
    QList<Eat> expected;
    for (const Eat& e : list)
        expected.append(makeEat(e.name, 100, Numbers::roundTo(e.prote, 2), Numbers::roundTo(e.fat, 2),
                                Numbers::roundTo(e.carb, 2), Numbers::roundTo(e.calo, 2), 0));
    EXPECT_EQ(state.entries, expected);

    Name4 recipe;
    recipe.name = QStringLiteral("Обед в банке");
    recipe.desc = QStringLiteral("Сложить\n\nЗакрыть");
    recipe.weight = 600;
    const Workbook::ReadResult read =
        Workbook::readWorkbookBytes(Workbook::writeRecipeWorkbook(recipe, entries), QStringLiteral("r.xlsx"));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.mode, Workbook::ReadMode::Recipe);
    // A recipe keeps the weights and values but no meals, so the expected entries differ from the
    // originals in the slot alone.
    QList<Eat> ingredients = entries;
    for (Eat& e : ingredients)
        e.clock = 0;
    EXPECT_EQ(read.entries, ingredients);
    EXPECT_EQ(read.recipeTitle, recipe.name);
    EXPECT_EQ(read.importedRecipeWeight, 600);
    EXPECT_EQ(read.importedRecipeText, QStringLiteral("Сложить\nЗакрыть\n")); // empty lines are lost
}

TEST(WorkbookWriting, WhatIsWrittenAtTheEntryCapIsReadBack) {
    // Entries in every meal slot, so that the plan writes all its headers and subtotals.
    QList<Eat> entries;
    // One place more than the cap, for the surplus entry appended further down.
    entries.reserve(Workbook::entryCap + 1);
    // Multiplying before dividing spreads the index evenly over slots 0 to 5 in rising order.
    // Dividing first would give 0 for every entry.
    for (int i = 0; i < Workbook::entryCap; ++i)
        entries.append(
            makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 2, 3, 40, i * 6 / Workbook::entryCap));
    Name4 recipe;
    recipe.name = QStringLiteral("Большой рецепт");
    recipe.weight = 1000;
    const struct {
        const char* layout;
        // Gives the three writers one signature, so that the same loops can run them. The recipe's
        // lambda holds a reference, so the recipe must outlive the table.
        std::function<QByteArray(const QList<Eat>&)> write;
    } layouts[] = {
        {"plan", [](const QList<Eat>& e) { return Workbook::writePlanWorkbook(e); }},
        {"list", [](const QList<Eat>& e) { return Workbook::writeListWorkbook(e); }},
        {"recipe", [&](const QList<Eat>& e) { return Workbook::writeRecipeWorkbook(recipe, e); }},
    };
    for (const auto& layout : layouts) {
        const Workbook::ReadResult read =
            Workbook::readWorkbookBytes(layout.write(entries), QStringLiteral("big.xlsx"));
        // A plan at the cap has more rows than entries, because of its headings and subtotals. The
        // reader's limits must leave room for those too, or the program could not open its own
        // largest file.
        ASSERT_TRUE(read.ok()) << layout.layout << ": " << read.error.toStdString();
        EXPECT_EQ(read.count(), Workbook::entryCap) << layout.layout;
    }
    // One more is refused before anything is written, saying why.
    entries.append(makeEat(QStringLiteral("Лишний"), 100, 1, 2, 3, 40, 0));
    for (const auto& layout : layouts) {
        try {
            layout.write(entries);
            // Reached only if the writer did not throw. Without it a missing refusal would pass
            // unnoticed, as the checks sit in the handler.
            ADD_FAILURE() << layout.layout << " wrote " << entries.size() << " entries";
        } catch (const WorkbookError& error) {
            // The message must name the limit itself, so that the user learns how many entries are
            // allowed.
            EXPECT_TRUE(error.message().contains(QString::number(Workbook::entryCap))) << layout.layout;
        }
    }
}

TEST(WorkbookWriting, ShippedCatalogueReadsBackToTheFoodsFile) {
    QFile shipped(QString::fromLatin1(Workbook::shippedCatalogue));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const Workbook::ReadResult read =
        Workbook::readWorkbookBytes(shipped.readAll(), QStringLiteral("m1.xlsx"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.mode, Workbook::ReadMode::List);

    // Every food of the source with energy comes back at 100 g in slot 0 with its values
    // rounded to two decimals (foods without energy, such as water, are not read).
    const FoodCsv foods = FoodCsv::load(QStringLiteral(PELMORA_SOURCE_DIR "/data/foods.csv"));
    QList<Eat> expected;
    for (const FoodCsvRow& row : foods.rows) {
        // The energy is rounded before the comparison, just as the reader does, so a food with
        // 0.004 kcal counts as having none and is not expected back.
        if (Numbers::roundTo(row.calo, 2) != 0)
            expected.append(makeEat(row.name.trimmed(), 100, Numbers::roundTo(row.prote, 2),
                                    Numbers::roundTo(row.fat, 2), Numbers::roundTo(row.carb, 2),
                                    Numbers::roundTo(row.calo, 2), 0));
    }
    ASSERT_FALSE(expected.isEmpty());
    // The sizes are compared first and the entries one by one after that, so that a mismatch names
    // the food concerned instead of printing two long lists.
    ASSERT_EQ(read.entries.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(read.entries.at(i), expected.at(i)) << read.entries.at(i).toString().toStdString();

    // The restore of the base products reads it as a file of the resources, where it is needed.
    const Workbook::ReadResult fromFile =
        Workbook::readWorkbookFile(QString::fromLatin1(Workbook::shippedCatalogue));
    ASSERT_TRUE(fromFile.ok()) << fromFile.error.toStdString();
    // Reading by path must give the same entries as reading the bytes, so a caller may use either
    // way.
    EXPECT_EQ(fromFile.entries, read.entries);
}
