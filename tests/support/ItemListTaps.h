#pragma once

#include "ui/widgets/ItemListPage.h"
#include "ui/widgets/ItemRowsView.h"

#include <QAccessible>
#include <QTest>

// What the pointer does on a row of an item list: a click in the middle of the row's body, or of
// its menu button or check box, the row first scrolled into sight.
inline void tapItemRow(ItemListPage* page, int row, ItemRowPart part = ItemRowPart::Body) {
    ItemRowsView* view = page->rowsView();
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->partRect(row, part).center());
}

// What a screen reader is given for a row of an item list, or for its menu button or check box.
inline QAccessibleInterface* accessibleItemPart(ItemListPage* page, int row, ItemRowPart part) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page->rowsView());
    QAccessibleInterface* item = list ? list->child(row) : nullptr;
    return part == ItemRowPart::Body || !item ? item : item->child(0);
}
