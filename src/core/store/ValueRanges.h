#pragma once

#include "core/app/AmountLimit.h"
#include "core/nutrition/MealSlots.h"

#include <QString>

#include <optional>
#include <span>

// The values a diary can hold, column by column: what the program's own fields, Calorie Fit and
// workbook imports write. The records read a value outside its column's range as 0 (a meal slot
// as the nearest slot) and tell the row as damaged: another program wrote it, and a −500 kcal
// entry or a limit of 10^18 would run through every sum and screen.
namespace ValueRanges {

struct Range {
    // What a value outside the range reads as.
    enum class Outside { Zero, Nearest };

    double lowest = 0;
    double highest = 0;
    Outside outside = Outside::Zero;

    // NaN is in no range.
    constexpr bool holds(double value) const { return value >= lowest && value <= highest; }
    constexpr double inPlaceOf(double value) const {
        if (outside == Outside::Zero)
            return 0;
        return value < lowest ? lowest : highest;
    }
};

// Grams of a portion, an ingredient or a cooked dish: a dialog types up to 999 g (a cooked weight
// 9999), Calorie Fit and workbooks give any amount a food can have. Never below 0.
inline constexpr Range portionWeight{0, AmountLimit::largest};
// Protein, fat, carbohydrate and kcal per 100 g: as many as a workbook gives, never below 0.
inline constexpr Range per100g{0, AmountLimit::largest};
// The slot of a day's or a ration's entry; one outside is taken for the nearest.
inline constexpr Range mealSlot{0, MealSlots::count - 1, Range::Outside::Nearest};
// A recipe's ingredients stand in one list, slot 0.
inline constexpr Range ingredientSlot{0, 0};
// Kilograms of a day's body weight, as its dialog takes them.
inline constexpr Range bodyWeight{0, 250};
// The profile's fields, as their dialogs take them.
inline constexpr Range age{0, 120};
inline constexpr Range height{0, 300};
inline constexpr Range profileWeight{0, 300};
inline constexpr Range normShare{0, 500};
// A typed limit is 2..5000 kcal. A computed one is stored too, and stays as the typed one when
// the computation is switched off: the profile's formula gives from about −1,740 kcal (no height
// and weight at 120 years, the highest activity, gaining) to about 11,130 (the highest of
// everything) within the ranges above.
inline constexpr Range calorieLimit{-2000, 12000};

struct ColumnRange {
    const char* column;
    Range range;
};

// The columns of one of the program's tables that have a range; empty for one without, or a
// table that is not the program's. Ids, days, names, texts and codes take any value of their type.
std::span<const ColumnRange> columnsOf(const QString& table);
std::optional<Range> of(const QString& table, const QString& column);

} // namespace ValueRanges
