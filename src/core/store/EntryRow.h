#pragma once

#include "Eat.h"
#include "RowMap.h"

#include <QString>

// A food entry read from a row of `table` (eat, eat2 or eat4): the table tells how a damaged row
// is named for the user, by its day or as part of a ration or a recipe.
namespace EntryRow {

Eat read(const RowMap& row, const QString& table);

} // namespace EntryRow
