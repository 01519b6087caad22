#pragma once

#include <QColor>

struct Eat;
class QHBoxLayout;
class QLabel;
class QWidget;
class Tappable;

// A value of an entry in the editing dialogs: a faint box around its text that tells it can be
// changed, lit under the pointer, announced as the value's title and text. The caller connects
// its tap to the value dialog.
namespace ValueCell {

// The text starts this far inside the box.
inline constexpr int padding = 5;

// Puts `label` (made by the caller, with its font) in a cell of `parent` for value `index` of
// `entry`; `width` 0 leaves the width to the layout.
Tappable* make(QWidget* parent, const Eat& entry, int index, QLabel* label, const QColor& color, int width);
// The row starts `padding` earlier, so the numbers in boxes stand under their column titles.
void alignBoxedCells(QHBoxLayout* row);

} // namespace ValueCell
