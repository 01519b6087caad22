#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The two tables of an exported diary, the same in the workbook and in the CSV files: their names
// and column headings, in Russian as the program's screens.
namespace DiaryColumns {

// «Записи»: date, meal slot, name, weight, protein, fat, carbohydrates, kcal.
QString entriesTitle();
const QStringList& entryHeaders();
// «Дни»: date, the sums of the day (weight, protein, fat, carbohydrates, kcal), the limit, body
// weight and note.
QString daysTitle();
const QStringList& dayHeaders();

// "Завтрак" .. "Ужин" for slots 0 to 4.
QString slotName(std::int64_t clock);

} // namespace DiaryColumns
