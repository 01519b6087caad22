/*
 * Builds the plan, list and recipe sheets as bytes, each by filling one XlsxWriter from top to
 * bottom and finishing it. The running row number is that of the last row written, so it is raised
 * before each new row; rows count from 1 and columns from 0 (A). Amounts come from the per-100 g
 * values scaled by weight, and Sums gathers them for the total rows. The first-row titles and the
 * wording of the total rows are what WorkbookImport recognises when such a sheet is read back, so
 * the two must change together.
 */
#include "WorkbookLayouts.h"

#include "Hundredths.h"
#include "WorkbookError.h"
#include "XlsxReader.h"
#include "XlsxWriter.h"
#include "core/app/Numbers.h"
#include "core/nutrition/MealSlots.h"
#include "core/nutrition/NutritionFormat.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Workbook {

// Beside the entries, a layout writes at most a few dozen rows (titles, a header and a subtotal
// of each meal slot, totals, the recipe's tail).
static_assert(XlsxReader::rowCap >= entryCap + 50);

namespace {

void refuseTooMany(qsizetype count) {
    if (count > entryCap)
        throw WorkbookError(QStringLiteral("Не удалось создать книгу Excel: в ней может быть не больше %1 "
                                           "строк продуктов, а здесь %2.")
                                .arg(entryCap)
                                .arg(count));
}

using Style = XlsxWriter::Style;

// Weights are whole grams except after the calorie fit, which leaves two decimals.
double wholeWeight(double weight) {
    return Numbers::roundTo(weight, 0);
}

// Totals of a slot, a day or a recipe. The weight adds up rounded grams, so that it agrees with
// the whole grams shown above it: two entries of 10.4 g give 20, not 21. The nutrients use the
// unrounded weight.
struct Sums {
    double weight = 0;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;
    int count = 0;

    void add(const Eat& e) {
        // Nutrients are stored per 100 g: 250 g at 12 g of protein add 2.5 * 12 = 30 g.
        const double portion = e.weight / 100;
        weight += wholeWeight(e.weight);
        prote += portion * e.prote;
        fat += portion * e.fat;
        carb += portion * e.carb;
        calo += portion * e.calo;
        ++count;
    }
};

const QStringList& amountHeaders() {
    static const QStringList headers = {QStringLiteral("Вес г."), QStringLiteral("Б г."),
                                        QStringLiteral("Ж г."), QStringLiteral("У г."), QStringLiteral("Кк")};
    return headers;
}

// C to F = amounts.
void writeNutrients(XlsxWriter& out, int row, double prote, double fat, double carb, double calo,
                    Style style) {
    out.decimal(row, 2, prote, style);
    out.decimal(row, 3, fat, style);
    out.decimal(row, 4, carb, style);
    out.decimal(row, 5, calo, style);
}

// B = weight, C to F = amounts.
void writeAmounts(XlsxWriter& out, int row, double weight, double prote, double fat, double carb, double calo,
                  Style weightStyle, Style amountStyle) {
    out.integer(row, 1, weight, weightStyle);
    writeNutrients(out, row, prote, fat, carb, calo, amountStyle);
}

// The weight cell holds the weight the amounts beside it are of, so that reading the row back
// gives the same values per 100 g; a weight with decimals (after the calorie fit) is shown in
// whole grams, as the others.
void writeEntry(XlsxWriter& out, int row, const Eat& e) {
    const double portion = e.weight / 100;
    out.text(row, 0, e.name, Style::Name);
    if (e.weight == wholeWeight(e.weight))
        out.integer(row, 1, e.weight, Style::Grid);
    else
        out.decimal(row, 1, e.weight, Style::WholeGrams);
    writeNutrients(out, row, portion * e.prote, portion * e.fat, portion * e.carb, portion * e.calo,
                   Style::Number);
}

// A clock outside the slots takes the nearest one, since at() needs a valid index: -1 gives the
// first name, a too large one the last.
QString slotName(std::int64_t clock) {
    const QStringList& names = MealSlots::names();
    return names.at(static_cast<qsizetype>(std::clamp<std::int64_t>(clock, 0, names.size() - 1)));
}

} // namespace

QByteArray writePlanWorkbook(const QList<Eat>& entries) {
    refuseTooMany(entries.size());
    XlsxWriter out;
    out.text(1, 0, QStringLiteral("План питания"));
    out.text(4, 0, QString(), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(4, column, amountHeaders().at(column - 1), Style::Header);

    int row = 4;
    // Empty at first, so it differs even from clock 0 and the first entry opens a slot.
    std::optional<std::int64_t> previousSlot;
    Sums slot;
    Sums day;
    auto closeSlot = [&] {
        ++row;
        out.text(row, 0, QString(), Style::Grid);
        writeAmounts(out, row, slot.weight, slot.prote, slot.fat, slot.carb, slot.calo, Style::Shaded,
                     Style::ShadedNumber);
    };
    // Entries must come grouped by clock: a slot is closed whenever the clock changes, so clocks
    // 0, 1, 0 give three titles and three subtotals. With clocks 0, 0, 1 the titles land in rows 5
    // and 9, the subtotals in 8 and 11, and the day total in 12.
    for (const Eat& e : entries) {
        if (e.clock != previousSlot) {
            if (slot.count > 0)
                closeSlot();
            ++row;
            out.text(row, 0, slotName(e.clock), Style::Header);
            for (int column = 1; column <= 5; ++column)
                out.text(row, column, QString(), Style::Grid);
            // Cleared only after closeSlot has written the previous slot's sums.
            slot = Sums();
        }
        writeEntry(out, ++row, e);
        slot.add(e);
        day.add(e);
        previousSlot = e.clock;
    }
    // No later entry closes the last slot. Without entries there is no subtotal, and the day total
    // stands in row 5 with zeros.
    if (slot.count > 0)
        closeSlot();

    ++row;
    out.text(row, 0, QStringLiteral("Итого за день:"), Style::Number);
    writeAmounts(out, row, day.weight, day.prote, day.fat, day.carb, day.calo, Style::Grid, Style::Number);
    // The header cell A4 gets its text last, as it needs the day's sums. Calories are cut, not
    // rounded: 1999.9 shows as 1999.
    out.text(4, 0,
             QStringLiteral("Баланс БЖУ в %  ") + NutritionFormat::balance(day.prote, day.fat, day.carb) +
                 QStringLiteral("   |   ") + Numbers::fixed(std::trunc(day.calo), 0) +
                 QStringLiteral(" Ккал"),
             Style::Header);
    return out.finish();
}

// Read back, each row is 100 g, so its amounts become the per-100 g values unscaled; the entries'
// own weights are not kept.
QByteArray writeListWorkbook(const QList<Eat>& entries) {
    refuseTooMany(entries.size());
    XlsxWriter out;
    out.text(1, 0, QStringLiteral("Список продуктов"));
    out.text(3, 0, QStringLiteral("Список продуктов, БЖУ и калорийность для 100г."), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(3, column, QString(), Style::Grid);
    out.text(4, 0, QString(), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(4, column, amountHeaders().at(column - 1), Style::Header);

    int row = 4;
    for (const Eat& e : entries) {
        ++row;
        out.text(row, 0, e.name, Style::Name);
        // Every row claims 100 g: the values are per 100 g whatever the entry's weight.
        writeAmounts(out, row, 100, roundToHundredths(e.prote), roundToHundredths(e.fat),
                     roundToHundredths(e.carb), roundToHundredths(e.calo), Style::Grid, Style::Number);
    }
    return out.finish();
}

// With two ingredients in rows 6 and 7, the total is in row 8, the cooked weight in 10, the
// balance in 11, the per-100 g values in 12, the cooking heading in 14 and its text from 15 on.
QByteArray writeRecipeWorkbook(const Name4& recipe, const QList<Eat>& ingredients) {
    refuseTooMany(ingredients.size());
    XlsxWriter out;
    out.text(1, 0, QStringLiteral("Рецепт"));
    out.text(3, 0, recipe.name);
    out.text(5, 0, QStringLiteral("Ингридиенты"), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(5, column, amountHeaders().at(column - 1), Style::Header);

    int row = 5;
    Sums total;
    for (const Eat& e : ingredients) {
        writeEntry(out, ++row, e);
        total.add(e);
    }
    ++row;
    out.text(row, 0, QStringLiteral("Итого в ингридиентах:"), Style::ShadedNumber);
    writeAmounts(out, row, total.weight, total.prote, total.fat, total.carb, total.calo, Style::Shaded,
                 Style::ShadedNumber);

    row += 2;
    out.text(row, 0, QStringLiteral("Вес готового продукта в г."), Style::Number);
    // Rounded because the import takes this weight only as a whole number; one with decimals would
    // be read as 0.
    out.integer(row, 1, wholeWeight(recipe.weight), Style::Grid);
    ++row;
    out.text(row, 0, QStringLiteral("Баланс БЖУ в %  "), Style::Number);
    out.text(row, 1, NutritionFormat::balance(total.prote, total.fat, total.carb), Style::Number);
    ++row;
    // The import skips this row by its words; otherwise its calories would make it an ingredient.
    out.text(row, 0, QStringLiteral("БЖУК в 100 г. готового продукта"), Style::Number);
    writeAmounts(out, row, 100, Numbers::roundTo(recipe.prote, 2), Numbers::roundTo(recipe.fat, 2),
                 Numbers::roundTo(recipe.carb, 2), Numbers::roundTo(recipe.calo, 2), Style::Grid,
                 Style::Number);

    row += 2;
    // Must stay the last block: from this heading on, the import takes the rows as cooking text,
    // not as food.
    out.text(row, 0, QStringLiteral("Приготовлнние"));
    // One row for each line, blank ones included; an empty description still writes one empty
    // cell.
    for (const QString& line : recipe.desc.split(u'\n'))
        out.text(++row, 0, line, Style::Text);
    return out.finish();
}

} // namespace Workbook
