/*
 * Fits the Buffer to a calorie limit by multiplying the weights of the fitted entries by one
 * factor. It sums the kilocalories of both lists, derives the factor, computes and checks every
 * new weight, and only then writes them into the Buffer.
 */
#include "CalorieFit.h"

#include "core/app/Numbers.h"

#include <QList>

#include <cmath>
#include <utility>

namespace Buffer {

namespace {

CalorieFitResult refuse(const char* reason) {
    CalorieFitResult result;
    result.outcome = CalorieFitResult::Outcome::Refused;
    result.reason = QString::fromUtf8(reason);
    return result;
}

double kilocalories(const Eat& entry) {
    // `calo` is per 100 g: 150 g at 200 gives 300 kcal.
    return entry.weight / 100.0 * entry.calo;
}

} // namespace

CalorieFitResult calorieFit(QList<Eat>& buffer, const QList<Eat>& kept, const QList<Eat>& fitted,
                            std::int64_t limitInForce) {
    if (kept.isEmpty() && fitted.isEmpty())
        return {};

    double fixed = 0;
    for (const Eat& entry : kept)
        fixed += kilocalories(entry);
    double variable = 0;
    for (const Eat& entry : fitted)
        variable += kilocalories(entry);

    if (fitted.isEmpty())
        return refuse("Все продукты отмечены: менять нечего.");
    // Written as a negation so that a NaN sum is refused along with zero and negative ones. It
    // also protects the division below.
    if (!(variable > 0))
        return refuse("У неотмеченных продуктов нет калорий: их вес не подобрать под лимит.");
    const double limit = static_cast<double>(limitInForce);
    // With a limit of 2000, 800 kcal kept and 1500 kcal fitted, the factor is 1200 / 1500 = 0.8,
    // and a weight of 150 becomes 120.
    const double factor = (limit - fixed) / variable;
    if (factor < 0 && limit < 0)
        return refuse("Лимит калорий меньше нуля: вес продуктов не подобрать под него.");
    if (factor < 0)
        return refuse("Отмеченные продукты уже превышают лимит калорий.");

    // Every new weight first, so that a refusal leaves the whole Buffer as it was.
    QList<std::pair<qsizetype, double>> weights;
    weights.reserve(fitted.size());
    for (const Eat& entry : fitted) {
        // An entry without an id becomes position -1 and is refused as no longer matching.
        const std::int64_t position = entry.id.value_or(-1);
        if (position < 0 || position >= buffer.size() || !(buffer.at(position) == entry))
            return refuse("Буфер изменился: повторите коррекцию.");
        const double weight = Numbers::roundTo(buffer.at(position).weight * factor, 2);
        // Catches a product that overflowed to infinity, and an entry whose own weight was
        // negative although the sum was positive.
        if (!std::isfinite(weight) || weight < 0)
            return refuse("Вес продуктов не подобрать под лимит калорий.");
        weights.append({position, weight});
    }
    for (const auto& [position, weight] : weights)
        buffer[position].weight = weight;

    CalorieFitResult result;
    result.outcome = CalorieFitResult::Outcome::Fitted;
    result.factor = factor;
    return result;
}

} // namespace Buffer
