/*
 * Lays out the shopping list as one sheet: the title in row 1, two heading rows at 3 and 4, then a
 * row per food, handed to XlsxWriter cell by cell. Rows count from 1 and columns from 0, so column
 * 6 is G.
 */
#include "ShoppingWorkbook.h"

#include "core/workbook/XlsxWriter.h"

namespace ShoppingWorkbook {

QByteArray write(const QString& title, const QList<ShoppingRow>& rows) {
    using Style = XlsxWriter::Style;
    constexpr int daysColumn = 6;
    XlsxWriter out;
    out.text(1, 0, title);
    out.text(3, 0, QStringLiteral("Список покупок: вес к покупке, его БЖУ и калорийность"), Style::Header);
    for (int column = 1; column <= daysColumn; ++column)
        out.text(3, column, QString(), Style::Grid);
    out.text(4, 0, QString(), Style::Header);
    const QStringList heads = {QStringLiteral("Вес г."), QStringLiteral("Б г."), QStringLiteral("Ж г."),
                               QStringLiteral("У г."),   QStringLiteral("Кк"),   QStringLiteral("Дней")};
    // The order of `heads` must match the columns filled for each food below.
    for (int column = 1; column <= daysColumn; ++column)
        out.text(4, column, heads.at(column - 1), Style::Header);
    // Raised before use, so the first food lands in row 5.
    int line = 4;
    for (const ShoppingRow& row : rows) {
        ++line;
        out.text(line, 0, row.name, Style::Name);
        out.integer(line, 1, static_cast<double>(row.whole), Style::Grid);
        // The row's values are per 100 g of all its entries: the amounts of the grams bought.
        const double portion = static_cast<double>(row.whole) / 100;
        // With 250 g to buy and 12 g of protein per 100 g, the portion is 2.5 and the cell holds
        // 30.
        out.decimal(line, 2, portion * row.prote, Style::Number);
        out.decimal(line, 3, portion * row.fat, Style::Number);
        out.decimal(line, 4, portion * row.carb, Style::Number);
        out.decimal(line, 5, portion * row.calo, Style::Number);
        out.integer(line, daysColumn, row.days, Style::Grid);
    }
    return out.finish();
}

} // namespace ShoppingWorkbook
