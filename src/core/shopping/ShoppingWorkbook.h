#pragma once

#include "ShoppingRow.h"
#include "core/store/Eat.h"

#include <QByteArray>
#include <QList>

// The shopping list as a workbook in the list layout, each row with the grams to buy instead of
// the list's 100 g (a shopping list without its amounts would be of no use) and the protein,
// fat, carbohydrate and kcal of those grams, as a plan row has them: the workbook reads back as
// entries of those weights with their per-100 g values. Throws WorkbookError.
namespace ShoppingWorkbook {

// The rows as entries: the name, the whole grams as weight and the per-100 g values.
QList<Eat> entries(const QList<ShoppingRow>& rows);

QByteArray write(const QList<Eat>& entries);

} // namespace ShoppingWorkbook
