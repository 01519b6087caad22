#pragma once

#include "core/store/Eat.h"

#include <QString>

// One value of an entry edited through the value dialog, by value index:
//   0 name, 1 weight in grams, 2..4 protein, fat, carbohydrate of the portion,
//   5..7 protein, fat, carbohydrate per 100 g.
// The entry keeps its nutrients per 100 g: a portion amount is converted before it is stored,
// and the kcal per 100 g follow the three nutrients.
namespace ValueEdit {

inline constexpr int valueCount = 8;

QString title(const Eat& entry, int index);
// The label of the field; empty for the name.
QString label(int index);
// What the field starts with.
QString initialText(const Eat& entry, int index);

// Applies the field's text to the entry. Text that does not read as a number counts as 0;
// amounts above 100 g per 100 g are stored as 100; a portion amount of an entry under 1 g
// changes nothing.
void apply(Eat& entry, int index, const QString& text);

} // namespace ValueEdit
