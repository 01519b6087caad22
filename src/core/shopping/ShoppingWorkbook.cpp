/*
 * Writes shopping rows as a workbook in two steps: entries() turns them into diary-style entries,
 * and write() lays these out under a title and two heading rows. The entries keep per-100 g
 * values, and the scaling to the bought grams happens while writing.
 */
#include "ShoppingWorkbook.h"

#include "core/workbook/XlsxWriter.h"

namespace ShoppingWorkbook {

QList<Eat> entries(const QList<ShoppingRow>& rows) {
    QList<Eat> out;
    out.reserve(rows.size());
    for (const ShoppingRow& row : rows) {
        Eat e;
        e.name = row.name;
        // The rounded grams, so that the nutrients written later belong to the amount bought.
        e.weight = static_cast<double>(row.whole);
        e.prote = row.prote;
        e.fat = row.fat;
        e.carb = row.carb;
        e.calo = row.calo;
        out.append(e);
    }
    return out;
}

QByteArray write(const QList<Eat>& entries) {
    using Style = XlsxWriter::Style;
    XlsxWriter out;
    out.text(1, 0, QStringLiteral("Список покупок"));
    out.text(3, 0, QStringLiteral("Список покупок: вес к покупке, его БЖУ и калорийность"), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(3, column, QString(), Style::Grid);
    out.text(4, 0, QString(), Style::Header);
    const QStringList heads = {QStringLiteral("Вес г."), QStringLiteral("Б г."), QStringLiteral("Ж г."),
                               QStringLiteral("У г."), QStringLiteral("Кк")};
    for (int column = 1; column <= 5; ++column)
        out.text(4, column, heads.at(column - 1), Style::Header);
    // The last heading row; the increment below puts the first entry in row 5.
    int row = 4;
    for (const Eat& e : entries) {
        ++row;
        out.text(row, 0, e.name, Style::Name);
        out.integer(row, 1, e.weight, Style::Grid);
        // 250 g make 2.5 portions of 100 g, so 12 g of protein per 100 g are written as 30.
        const double portion = e.weight / 100;
        out.decimal(row, 2, portion * e.prote, Style::Number);
        out.decimal(row, 3, portion * e.fat, Style::Number);
        out.decimal(row, 4, portion * e.carb, Style::Number);
        out.decimal(row, 5, portion * e.calo, Style::Number);
    }
    return out.finish();
}

} // namespace ShoppingWorkbook
