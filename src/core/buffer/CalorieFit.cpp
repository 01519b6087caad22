#include "CalorieFit.h"

#include "core/app/Numbers.h"
#include "core/nutrition/EntryListModel.h"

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
    return entry.weight / 100.0 * entry.calo;
}

} // namespace

CalorieFitResult calorieFit(QList<Eat>& buffer, const EntryListModel& marks, std::int64_t limitInForce) {
    if (marks.count() == 0)
        return {};

    double fixed = 0;
    double variable = 0;
    QList<const Eat*> unmarked;
    for (const MealGroup& group : marks.groups()) {
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            const Eat& entry = group.entries.at(i);
            if (group.selected.at(i)) {
                fixed += kilocalories(entry);
            } else {
                variable += kilocalories(entry);
                unmarked.append(&entry);
            }
        }
    }

    if (unmarked.isEmpty())
        return refuse("Все продукты отмечены: менять нечего.");
    if (!(variable > 0))
        return refuse("У неотмеченных продуктов нет калорий: их вес не подобрать под лимит.");
    const double limit = static_cast<double>(limitInForce);
    const double factor = (limit - fixed) / variable;
    if (factor < 0 && limit < 0)
        return refuse("Лимит калорий меньше нуля: вес продуктов не подобрать под него.");
    if (factor < 0)
        return refuse("Отмеченные продукты уже превышают лимит калорий.");

    // Every new weight first, so that a refusal leaves the whole Buffer as it was.
    QList<std::pair<qsizetype, double>> weights;
    weights.reserve(unmarked.size());
    for (const Eat* entry : unmarked) {
        const std::int64_t position = entry->id.value_or(-1);
        if (position < 0 || position >= buffer.size() || !(buffer.at(position) == *entry))
            return refuse("Буфер изменился: повторите коррекцию.");
        const double weight = Numbers::roundTo(buffer.at(position).weight * factor, 2);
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
