#pragma once

#include "core/store/Eat.h"
#include "core/store/Name4.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The three workbook layouts the program writes; each returns the bytes of an .xlsx file and
// throws WorkbookError when the workbook cannot be made. Amounts are (weight / 100) × the
// per-100 g value, written unrounded; the "0.00" format only governs their display. A weight with
// decimals (after the calorie fit) is written as it is and shown in whole grams, so that a row
// reads back to the same weight and values per 100 g.
namespace Workbook {

// The most entries a workbook holds: the reader's row cap takes them with every header and total
// row of any layout, so that what is written is read back. More are refused before writing.
inline constexpr int entryCap = 100000;

// Entries grouped by meal slot (the entries come in slot order), with slot subtotals, the day
// total and the protein/fat/carbohydrate balance in A4.
QByteArray writePlanWorkbook(const QList<Eat>& entries);
// One row per food: 100 g and its per-100 g values rounded to two decimals.
QByteArray writeListWorkbook(const QList<Eat>& entries);
// A recipe: ingredients with totals, cooked weight, balance, per-100 g values of the dish and the
// cooking description.
QByteArray writeRecipeWorkbook(const Name4& recipe, const QList<Eat>& ingredients);

} // namespace Workbook
