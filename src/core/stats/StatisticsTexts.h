#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

struct DiaryStatistics;

// The statistics in words, shown under the charts: a screen reader reads the figures from them.
namespace StatisticsTexts {

// "1 день", "3 дня", "30 дней" (after "за").
QString days(std::int64_t count);
// "1 дня", "30 дней", "21 дня" (after "из").
QString ofDays(std::int64_t count);

// "−1.8 кг за 30 дней": the change of the trend over the range, one decimal, a true minus sign.
QString weightChange(double kg, std::int64_t rangeDays);

// The lines under the weight chart: the change, the last weight and trend.
QStringList weightSummary(const DiaryStatistics& stats);
// The lines under the calorie chart: "Среднее за день: N Ккал", "В пределах лимита: K из M дней"
// and the limit; without a limit, that it is not set and where to set it.
QStringList caloriesSummary(const DiaryStatistics& stats);
// What is said instead of the limit while there is none.
QString noLimit();

} // namespace StatisticsTexts
