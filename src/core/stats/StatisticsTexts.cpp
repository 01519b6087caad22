/*
 * Turns the figures of a DiaryStatistics into the Russian lines shown under the charts. Each
 * summary builds its list one sentence at a time, using the small helpers that join a number to
 * the word CountWords picks for it. No state is kept between calls, and an empty range or a
 * missing limit gets a sentence of its own.
 */
#include "StatisticsTexts.h"

#include "DiaryStatistics.h"
#include "core/app/CountWords.h"
#include "core/app/Numbers.h"
#include "core/nutrition/NutritionFormat.h"

namespace StatisticsTexts {

QString days(std::int64_t count) {
    return QString::number(count) + u' ' + CountWords::days(count);
}

QString ofDays(std::int64_t count) {
    return QString::number(count) + u' ' + CountWords::ofDays(count);
}

QString weightChange(double kg, std::int64_t rangeDays) {
    // The sign is judged on the rounded text, not on kg: 0.04 reads "0.0" and gets no plus, 1.84
    // reads "+1.8".
    QString number = Numbers::fixed(kg, 1);
    if (number.startsWith(u'-'))
        number.replace(0, 1, QChar(0x2212));
    else if (number != u"0.0")
        number.prepend(u'+');
    return number + QStringLiteral(" кг за ") + days(rangeDays);
}

QStringList weightSummary(const DiaryStatistics& stats) {
    const std::int64_t rangeDays = stats.range.length();
    if (stats.weights.isEmpty())
        return {QStringLiteral("Нет записей веса за ") + days(rangeDays)};
    QStringList lines;
    // A single weighing has no change, so the summary is then the last weight alone.
    if (const std::optional<double> change = stats.weightChange())
        lines << weightChange(*change, rangeDays);
    // last() needs a non-empty list, which the early return above ensures.
    const WeightPoint& last = stats.weights.last();
    lines << QStringLiteral("Последний вес: %1 кг, тренд: %2 кг")
                 .arg(NutritionFormat::bodyWeight(last.weight), NutritionFormat::bodyWeight(last.trend));
    return lines;
}

QString noLimit() {
    return QStringLiteral("Лимит калорий не задан: задайте его в боковом меню, «Профиль» → «Лимит калорий».");
}

QStringList caloriesSummary(const DiaryStatistics& stats) {
    QStringList lines;
    if (stats.calories.isEmpty())
        lines << QStringLiteral("Нет записей еды за ") + days(stats.range.length());
    else
        lines << QStringLiteral("Среднее за день: %1 Ккал").arg(Numbers::fixed(stats.averageKcal(), 0));
    // Counting days against a limit of 0 would call every day of a new user's diary too much.
    if (!stats.hasLimit())
        return lines << noLimit();
    // With a limit but no entries neither line is added: the list ends with the "no entries"
    // sentence.
    if (!stats.calories.isEmpty())
        lines << QStringLiteral("В пределах лимита: %1 из %2")
                     .arg(QString::number(stats.daysWithinLimit()), ofDays(stats.daysWithEntries()))
              << QStringLiteral("Лимит: %1 Ккал").arg(Numbers::fixed(stats.limit, 0));
    return lines;
}

} // namespace StatisticsTexts
