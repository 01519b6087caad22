#pragma once

#include <QStringList>

// The meal slots of the day, rations and the Buffer, in their order; an entry's clock is its index.
namespace MealSlots {

inline constexpr int count = 5;

// "Завтрак", "Перекус", "Обед", "Полдник", "Ужин".
const QStringList& names();

} // namespace MealSlots
