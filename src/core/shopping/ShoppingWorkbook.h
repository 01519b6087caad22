#pragma once

#include "ShoppingRow.h"
#include "core/store/Eat.h"

#include <QByteArray>
#include <QList>

// The shopping list as a workbook of the list layout, each row with the grams to buy instead of
// the list's 100 g: a shopping list without its amounts would be of no use. Its per-100 g values
// stay, so the workbook reads back as entries of those weights. Throws WorkbookError.
namespace ShoppingWorkbook {

// The rows as entries: the name, the whole grams as weight and the per-100 g values.
QList<Eat> entries(const QList<ShoppingRow>& rows);

QByteArray write(const QList<Eat>& entries);

} // namespace ShoppingWorkbook
