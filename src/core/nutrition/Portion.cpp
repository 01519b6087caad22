/*
 * Scales per-100 g values to the entry's weight: 250 g multiplies them by 2.5.
 */
#include "Portion.h"

Portion Portion::of(const Eat& entry) {
    const double k = entry.weight / 100.0;
    return {entry.weight, k * entry.prote, k * entry.fat, k * entry.carb, k * entry.calo};
}
