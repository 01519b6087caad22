#pragma once

#include "DiaryExtract.h"

#include <QByteArray>

// The diary of a range as a workbook of two sheets, «Записи» (an entry a row) and «Дни» (a day a
// row), each under a header row that stays in view (DiaryColumns). Dates are real dates shown as
// dd.mm.yyyy; the amounts are the entries' as stored and their unrounded sums, shown with the
// program's decimals (weights 0, nutrients 2, kcal and body weight 1). A limit or body weight of
// 0 (none) is an empty cell. Throws WorkbookError.
namespace DiaryWorkbook {

// A sheet holds 1,048,576 rows, one of them the header; more entries (or days) are refused
// before anything is written.
inline constexpr qsizetype entryCap = 1048575;

QByteArray write(const DiaryExtract& diary, const DiaryExtract::Progress& progress = {});

} // namespace DiaryWorkbook
