#pragma once

#include "PrintedPage.h"
#include "ShoppingRow.h"
#include "core/store/Eat.h"

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>

// The printed pages of the program: a title, then the rows with a box to tick and the grams
// right-aligned. Page numbers are added by the printing itself.
namespace PrintedPages {

// The unticked and ticked boxes.
inline constexpr char16_t emptyBox = u'\u2610';
inline constexpr char16_t tickedBox = u'\u2612';

// The shopping list; rows whose folded name is in `ticked` show a ticked box.
PrintedPage shoppingList(const QString& title, const QList<ShoppingRow>& rows, const QSet<QString>& ticked);

// A day or a ration: its entries under their meal slots (in slot order), each with its grams and
// kcal, then the totals.
PrintedPage entryList(const QString& title, const QList<Eat>& entries);

// "План питания: 05 марта 2024, Вт.": a printed day says its year, and never "Сегодня".
QString dayTitle(std::int64_t day);

// The name a PDF of the page titled `title` is offered under: the title whole (the year of its
// last day too), without what a file name cannot hold, and ".pdf".
QString pdfFileName(const QString& title);

} // namespace PrintedPages
