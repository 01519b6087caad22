#pragma once

#include <QList>

class QWidget;

// The order in which Tab walks the controls of a part of the window: the order they stand in the
// widget tree, which is the order of the screen. The window's own focus chain is the order in
// which controls were made, and a part built anew (a meal opened, a day shown) would go to its end.
namespace FocusChain {

// Whether Tab stops at `widget`: shown, enabled, taking the focus by Tab and not handing it on.
bool takesTab(const QWidget* widget);
// The controls under `root` (itself included) that Tab stops at, in tree order, leaving out
// what stands over the window (windows of their own and the window's overlays) unless it is
// `root` itself or inside it.
QList<QWidget*> stops(QWidget* root);
// The stop after `from` in `stops` (before it when not `next`), round from the last to the
// first; from a control not among them, the first (the last). Null when there is none.
QWidget* step(const QList<QWidget*>& stops, const QWidget* from, bool next);

} // namespace FocusChain
