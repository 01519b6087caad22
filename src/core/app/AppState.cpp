/*
 * Holds the five meal slot names, built on the first call and shared by reference; their number
 * matches AppState::slotCount.
 */
#include "AppState.h"

const QStringList& AppState::mealSlotNames() {
    static const QStringList names = {QStringLiteral("Завтрак"), QStringLiteral("Перекус"),
                                      QStringLiteral("Обед"), QStringLiteral("Полдник"),
                                      QStringLiteral("Ужин")};
    return names;
}
