#pragma once

// Fixed column widths shared by every row of the entry lists, so that weights, nutrients and
// kcal stand in one column from header to totals.
namespace ListMetrics {

inline constexpr int leftGap = 25;      // before the weight of the second lines and totals
inline constexpr int weightHeader = 37; // "г." of the column header
inline constexpr int weight = 70;       // weights of headers and totals
inline constexpr int rowWeight = 68;    // the weight under an entry's name
inline constexpr int nutrient = 70;     // protein, fat, carbohydrate
inline constexpr int kcal = 46;         // kcal of rows
inline constexpr int totalKcal = 60;    // kcal of groups and totals: five digits and a decimal
inline constexpr int emptyKcal = 30;    // the space that stands for a kcal of 0
inline constexpr int percentBadge = 50; // the share of 1750 kcal in the day's full view
inline constexpr int badgeOffset = 142; // where the count badge of a title starts
inline constexpr int countBadge = 25;
inline constexpr int mark = 20; // delete mark or checkbox of a row
inline constexpr int markGap = 6;
inline constexpr int addArea = 5 + 24 + 5; // the add icon with its gaps
inline constexpr int rightPadding = 4;
inline constexpr int rowLeft = 6; // rows start here; their weights line up with leftGap
inline constexpr int nameIndent = 10;

// A group of more entries than this is drawn by an item view instead of a widget per row.
inline constexpr int widgetRowLimit = 100;

// The day's full view shows each portion's kcal as a share of this fixed amount.
inline constexpr double referenceKcal = 1750;

} // namespace ListMetrics
