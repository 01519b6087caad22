#pragma once

#include "CalorieFitResult.h"
#include "core/store/Eat.h"

#include <QList>

#include <cstdint>

namespace Buffer {

// Scales the weights of the `buffer` entries in `fitted` by one common factor,
// (limit − kcal of `kept`) ÷ kcal of `fitted`, so that the Buffer meets `limit` (the limit in
// force); the user marked `kept` to stay as they are. Each new weight is rounded to two decimals.
// The entries are those of the sorted Buffer as shown: an entry's id is its position in `buffer`.
//
// Nothing happens when both lists are empty. Refused, with no weight changed, when the factor has
// no meaning: nothing is to be fitted, the fitted entries carry no kilocalories, the kept ones
// alone pass the limit, or an entry no longer matches the Buffer. A factor of 0 is a fit: the
// fitted weights become 0.
CalorieFitResult calorieFit(QList<Eat>& buffer, const QList<Eat>& kept, const QList<Eat>& fitted,
                            std::int64_t limit);

} // namespace Buffer
