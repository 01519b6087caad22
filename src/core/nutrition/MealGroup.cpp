/*
 * Collects the entries of one slot; each accepted entry extends both parallel lists and the sums
 * together, keeping them in step.
 */
#include "MealGroup.h"

#include "Portion.h"

bool MealGroup::accept(const Eat& entry) {
    if (entry.clock != slot)
        return false;
    entries.append(entry);
    selected.append(false);
    const Portion portion = Portion::of(entry);
    protein += portion.protein;
    fat += portion.fat;
    carb += portion.carb;
    kcal += portion.kcal;
    weight += portion.weight;
    return true;
}
