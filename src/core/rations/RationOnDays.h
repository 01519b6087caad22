#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QString>

#include <cstdint>

class DatabaseFile;

// A ration planned on several days of the diary at once.
namespace RationOnDays {

inline constexpr int minDays = 1;
inline constexpr int maxDays = 31;

// The days of firstDay .. firstDay + count - 1 that already hold entries, in day order.
QList<std::int64_t> daysWithEntries(DatabaseFile& file, std::int64_t firstDay, int count);

// "На 3 из 7 дней уже есть записи. Добавить к ним?"
QString question(int busyDays, int count);

// Copies of `entries` (slots kept, ids not) as new entries of each of the days, all days in one
// transaction: all or none. Returns the number of entries written; count outside minDays..maxDays
// writes nothing and returns 0.
int addToDays(DatabaseFile& file, const QList<Eat>& entries, std::int64_t firstDay, int count);

} // namespace RationOnDays
