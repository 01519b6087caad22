/*
 * Backs a dialog that edits one value of a food entry, chosen by an index. The caller gets the
 * texts to show from title, label and initialText, then hands the typed text to apply, which
 * writes it into the entry. Each of them rejects an index out of range by throwing.
 */
#include "ValueEdit.h"

#include "core/app/InputRules.h"
#include "core/app/Numbers.h"
#include "core/nutrition/NutritionFormat.h"

#include <stdexcept>

namespace ValueEdit {

namespace {

void checkIndex(int index) {
    if (index < 0 || index >= valueCount)
        throw std::invalid_argument("no value index " + std::to_string(index));
}

// Indexes 2 and 5 edit the protein, 3 and 6 the fat, 4 and 7 the carbohydrate.
double Eat::*nutrientOf(int index) {
    // Only for indexes 2 to 7: the callers deal with 0 and 1 first, which would otherwise fall
    // through to the carbohydrate.
    switch ((index - 2) % 3) {
    case 0:
        return &Eat::prote;
    case 1:
        return &Eat::fat;
    default:
        return &Eat::carb;
    }
}

} // namespace

QString title(const Eat& entry, int index) {
    checkIndex(index);
    const QString w = NutritionFormat::weight(entry.weight);
    switch (index) {
    case 0:
        return QStringLiteral("Нименование продукта");
    case 1:
        return QStringLiteral("Вес продукта в гаммах");
    case 2:
        return QStringLiteral("Вес белков в ") + w + QStringLiteral(" г. продукта.");
    case 3:
        return QStringLiteral("Вес жиров в ") + w + QStringLiteral(" г. продукта.");
    case 4:
        return QStringLiteral("Вес угеводов в ") + w + QStringLiteral(" г. продукта.");
    case 5:
        return QStringLiteral("Вес белков в 100 г. продукта.");
    case 6:
        return QStringLiteral("Вес жиров в 100 г. продукта.");
    default:
        return QStringLiteral("Вес нгеводов в 100 г. продукта.");
    }
}

QString label(int index) {
    checkIndex(index);
    switch (index) {
    case 0:
        return QString();
    case 1:
        return QStringLiteral("Вес г.");
    case 2:
    case 5:
        return QStringLiteral("Белков г.");
    case 3:
    case 6:
        return QStringLiteral("Жиров г.");
    default:
        return QStringLiteral("Углеводов г.");
    }
}

QString initialText(const Eat& entry, int index) {
    checkIndex(index);
    if (index == 0)
        return entry.name;
    if (index == 1)
        return NutritionFormat::weight(entry.weight);
    const double amount = entry.*nutrientOf(index);
    // The reverse of the conversion in apply: 12 g per 100 g in a 250 g portion starts as 30.
    return Numbers::fixed(index <= 4 ? amount * entry.weight / 100 : amount, 2);
}

void apply(Eat& entry, int index, const QString& text) {
    checkIndex(index);
    if (index == 0) {
        entry.name = text;
        return;
    }
    const double typed = InputRules::numberOrZero(text);
    if (index == 1) {
        entry.weight = typed;
        return;
    }
    double per100 = typed;
    if (index <= 4) {
        // Without a portion there is nothing to convert from.
        if (entry.weight < 1)
            return;
        // For a 250 g portion, 30 typed gives 100 / 250 * 30 = 12 per 100 g.
        per100 = Numbers::roundTo(100 / entry.weight * typed, 2);
    }
    // Capped after the conversion, so 60 g typed for a 50 g portion gives 120 and is stored as
    // 100.
    if (per100 > 100)
        per100 = 100;
    entry.*nutrientOf(index) = per100;
    // Uses all three nutrients, whichever was edited: 10 protein, 20 carbohydrate and 5 fat give
    // 40 + 80 + 45 = 165.
    entry.calo = 4 * entry.prote + 4 * entry.carb + 9 * entry.fat;
}

} // namespace ValueEdit
