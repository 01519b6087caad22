#pragma once

#include "CalorieFitResult.h"
#include "core/store/Eat.h"

#include <QList>

#include <cstdint>

class EntryListModel;

namespace Buffer {

// Scales the weights of the `buffer` entries that are not marked in `marks` by one common factor,
// (limit − kcal of the marked) ÷ kcal of the unmarked, so that the Buffer meets `limit` (the limit
// in force). Each new weight is rounded to two decimals. The model must have been built from the
// sorted Buffer (an entry's id is its position in `buffer`).
//
// Refused, with no weight changed, when the factor has no meaning: nothing is unmarked, the
// unmarked entries carry no kilocalories, the marked ones alone pass the limit, or the model no
// longer matches the Buffer. A factor of 0 is a fit: the unmarked weights become 0.
CalorieFitResult calorieFit(QList<Eat>& buffer, const EntryListModel& marks, std::int64_t limit);

} // namespace Buffer
