/*
 * Supplies the slot names from one shared list, built on the first call and returned by reference.
 */
#include "MealSlots.h"

namespace MealSlots {

const QStringList& names() {
    static const QStringList list = {QStringLiteral("Завтрак"), QStringLiteral("Перекус"),
                                     QStringLiteral("Обед"), QStringLiteral("Полдник"),
                                     QStringLiteral("Ужин")};
    return list;
}

} // namespace MealSlots
