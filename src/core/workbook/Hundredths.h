#pragma once

#include "core/app/Numbers.h"

#include <cmath>

namespace Workbook {

// Numbers::roundTo(v, 2), without its text round trip for a value that already is the double
// nearest to a number with two decimals (most values of a catalogue): rounding gives such a value
// back unchanged, its distance to that number being far below half a hundredth.
inline double roundToHundredths(double v) {
    if (v == 0)
        return 0;
    if (std::fabs(v) < 1e12) {
        const double hundredths = std::nearbyint(v * 100);
        if (hundredths / 100 == v)
            return v;
    }
    return Numbers::roundTo(v, 2);
}

} // namespace Workbook
