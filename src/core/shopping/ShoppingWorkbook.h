#pragma once

#include "ShoppingRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The shopping list as a workbook in the list layout, each row with the grams to buy instead of
// the list's 100 g (a shopping list without its amounts would be of no use), the protein, fat,
// carbohydrate and kcal of those grams as a plan row has them, and the days it is planned on
// (column G, which the reader passes over): the workbook reads back as entries of those weights
// with their per-100 g values. Throws WorkbookError.
namespace ShoppingWorkbook {

// `title` heads the sheet (A1): it names the days and keeps the list layout.
QByteArray write(const QString& title, const QList<ShoppingRow>& rows);

} // namespace ShoppingWorkbook
