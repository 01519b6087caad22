#pragma once

class QLayout;
class QWidget;

// Pages rebuild their contents from the state instead of patching them. A rebuild often starts
// from a signal of one of the widgets it replaces, so these take the old widgets out of the tree
// at once (no lookup finds them any more) and delete them only when control is back in the loop.
namespace LayoutCleaner {

void discard(QWidget* widget);
// Empties the layout, nested layouts included.
void clear(QLayout* layout);

} // namespace LayoutCleaner
