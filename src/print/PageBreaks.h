#pragma once

#include "core/shopping/PrintedPage.h"

#include <QList>

// Where the sheets of a printed table begin. A row is never split: one that does not fit goes to
// the next sheet whole. A heading never ends a sheet and a total never begins one: they take the
// row beside them along. A row taller than a whole sheet stands alone on one.
namespace PageBreaks {

// The index of the first row of every sheet (0 first). `heights` and `kinds` are the rows';
// `first` is the height the first sheet has for rows, `later` that of the others.
QList<qsizetype> sheetStarts(const QList<double>& heights, const QList<PrintedPage::Kind>& kinds,
                             double first, double later);

} // namespace PageBreaks
