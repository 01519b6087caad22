#include "ShoppingWorkbook.h"

#include "core/workbook/Hundredths.h"
#include "core/workbook/XlsxWriter.h"

namespace ShoppingWorkbook {

QList<Eat> entries(const QList<ShoppingRow>& rows) {
    QList<Eat> out;
    out.reserve(rows.size());
    for (const ShoppingRow& row : rows) {
        Eat e;
        e.name = row.name;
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
    using Workbook::roundToHundredths;
    XlsxWriter out;
    out.text(1, 0, QStringLiteral("Список покупок"));
    out.text(3, 0, QStringLiteral("Список покупок, БЖУ и калорийность для 100г."), Style::Header);
    for (int column = 1; column <= 5; ++column)
        out.text(3, column, QString(), Style::Grid);
    out.text(4, 0, QString(), Style::Header);
    const QStringList heads = {QStringLiteral("Вес г."), QStringLiteral("Б г."), QStringLiteral("Ж г."),
                               QStringLiteral("У г."), QStringLiteral("Кк")};
    for (int column = 1; column <= 5; ++column)
        out.text(4, column, heads.at(column - 1), Style::Header);
    int row = 4;
    for (const Eat& e : entries) {
        ++row;
        out.text(row, 0, e.name, Style::Name);
        out.integer(row, 1, e.weight, Style::Grid);
        out.decimal(row, 2, roundToHundredths(e.prote), Style::Number);
        out.decimal(row, 3, roundToHundredths(e.fat), Style::Number);
        out.decimal(row, 4, roundToHundredths(e.carb), Style::Number);
        out.decimal(row, 5, roundToHundredths(e.calo), Style::Number);
    }
    return out.finish();
}

} // namespace ShoppingWorkbook
