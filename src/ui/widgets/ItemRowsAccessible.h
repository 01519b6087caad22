#pragma once

#include "ItemRow.h"

class ItemRowsView;
class QAccessibleInterface;

// What a screen reader finds of an item list: the list, a list item per row (its name, the focus,
// a press action that taps it) and in each item its menu button (pressing it opens the row's
// menu) or, in selection mode, its check box (checked while the row is flagged; toggling it flags
// the row). Rows out of sight are off screen; a list behind a full-window view is neither shown
// nor pressed.
namespace ItemRowsAccessible {

// Lets the accessibility framework ask for the list's interface; once, as the first list is made.
void install();
// A new interface for a part of a row; the view keeps it while its rows stay.
QAccessibleInterface* makePart(ItemRowsView* view, int row, ItemRowPart part);

} // namespace ItemRowsAccessible
