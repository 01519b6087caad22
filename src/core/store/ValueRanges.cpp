/*
 * Answers which range a table's column must keep to. Tables with the same limits share one
 * constant array; columnsOf() picks the array by table name, and of() searches it for a single
 * column. Nothing here changes at run time, and the arrays last as long as the program, so the
 * spans handed out stay valid.
 */
#include "ValueRanges.h"

namespace ValueRanges {

namespace {

constexpr ColumnRange entryRanges[] = {{"clock", mealSlot}, {"weight", portionWeight}, {"prote", per100g},
                                       {"fat", per100g},    {"carb", per100g},         {"calo", per100g}};
// Differs from entryRanges only in clock: of("eat4", "clock") gives ingredientSlot, of("eat",
// "clock") mealSlot.
constexpr ColumnRange ingredientRanges[] = {{"clock", ingredientSlot}, {"weight", portionWeight},
                                            {"prote", per100g},        {"fat", per100g},
                                            {"carb", per100g},         {"calo", per100g}};
constexpr ColumnRange foodRanges[] = {
    {"prote", per100g}, {"fat", per100g}, {"carb", per100g}, {"calo", per100g}};
constexpr ColumnRange recipeRanges[] = {
    {"weight", portionWeight}, {"prote", per100g}, {"fat", per100g}, {"carb", per100g}, {"calo", per100g}};
constexpr ColumnRange notesRanges[] = {{"weight", bodyWeight}};
constexpr ColumnRange profileRanges[] = {{"age", age},
                                         {"height", height},
                                         {"weight", profileWeight},
                                         {"limitCalo", calorieLimit},
                                         {"normProto", normShare},
                                         {"normFat", normShare},
                                         {"normCarb", normShare}};

} // namespace

// Names are compared exactly, letter case included; an unlisted table gives an empty span, so
// callers can loop without a check.
std::span<const ColumnRange> columnsOf(const QString& table) {
    if (table == u"eat" || table == u"eat2")
        return entryRanges;
    if (table == u"eat4")
        return ingredientRanges;
    if (table == u"food" || table == u"food2")
        return foodRanges;
    if (table == u"name4")
        return recipeRanges;
    if (table == u"notes")
        return notesRanges;
    if (table == u"profile")
        return profileRanges;
    return {};
}

// No value means that no range is listed, as for "weight" in food, whereas name4 gives
// portionWeight.
std::optional<Range> of(const QString& table, const QString& column) {
    for (const ColumnRange& ranged : columnsOf(table)) {
        if (column == QLatin1String(ranged.column))
            return ranged.range;
    }
    return std::nullopt;
}

} // namespace ValueRanges
