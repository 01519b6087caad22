/*
 * Supplies the sheet names, column headings and meal slot names that DiaryCsv and DiaryWorkbook
 * both write. Those writers fill their cells by position, so reordering, adding or removing a
 * heading here calls for the same change in both of them.
 */
#include "DiaryColumns.h"

#include "core/nutrition/MealSlots.h"

#include <algorithm>

namespace DiaryColumns {

QString entriesTitle() {
    return QStringLiteral("Записи");
}

const QStringList& entryHeaders() {
    static const QStringList headers = {QStringLiteral("Дата"),        QStringLiteral("Приём пищи"),
                                        QStringLiteral("Название"),    QStringLiteral("Вес, г"),
                                        QStringLiteral("Белки, г"),    QStringLiteral("Жиры, г"),
                                        QStringLiteral("Углеводы, г"), QStringLiteral("Ккал")};
    return headers;
}

QString daysTitle() {
    return QStringLiteral("Дни");
}

const QStringList& dayHeaders() {
    static const QStringList headers = {
        QStringLiteral("Дата"),        QStringLiteral("Вес, г"),       QStringLiteral("Белки, г"),
        QStringLiteral("Жиры, г"),     QStringLiteral("Углеводы, г"),  QStringLiteral("Ккал"),
        QStringLiteral("Лимит, ккал"), QStringLiteral("Вес тела, кг"), QStringLiteral("Заметка")};
    return headers;
}

// A slot outside the list takes the nearest end: with five names, 7 gives index 4 and -1 gives
// index 0. The list must not be empty, or the upper bound would fall below the lower.
QString slotName(std::int64_t clock) {
    const QStringList& names = MealSlots::names();
    return names.at(static_cast<qsizetype>(std::clamp<std::int64_t>(clock, 0, names.size() - 1)));
}

} // namespace DiaryColumns
