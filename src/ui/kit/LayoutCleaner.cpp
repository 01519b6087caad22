/*
 * Empties layouts front to back, going into nested ones.
 */
#include "LayoutCleaner.h"

#include <QLayout>
#include <QWidget>

namespace LayoutCleaner {

void discard(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            discard(widget);
        else if (QLayout* inner = item->layout())
            clear(inner);
        // takeAt() gave up ownership; for a nested layout the item is the layout itself, already
        // emptied.
        delete item;
    }
}

} // namespace LayoutCleaner
