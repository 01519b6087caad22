#pragma once

#include "ShoppingRow.h"
#include "core/store/Eat.h"

#include <QList>
#include <QSet>
#include <QString>

// The printed pages of the program as rich text (the subset of HTML that Qt's text documents
// lay out): a title, then the rows with a box to tick and the grams right-aligned. Page numbers
// are added by the printing itself.
namespace PrintedPages {

// The unticked and ticked boxes.
inline constexpr char16_t emptyBox = u'\u2610';
inline constexpr char16_t tickedBox = u'\u2612';

// The shopping list; rows whose folded name is in `ticked` show a ticked box.
QString shoppingList(const QString& title, const QList<ShoppingRow>& rows, const QSet<QString>& ticked);

// A day or a ration: its entries under their meal slots (in slot order), each with its grams and
// kcal, then the totals.
QString entryList(const QString& title, const QList<Eat>& entries);

} // namespace PrintedPages
