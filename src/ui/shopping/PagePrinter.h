#pragma once

#include "core/shopping/PrintedPage.h"

#include <QString>

class QDialog;
class QWidget;

// «Печать…»: Qt's print dialog over the window, which prints the page on paper or saves it as a
// PDF; the page is laid out only when the user confirms.
namespace PagePrinter {

// Opens the print dialog for the page and returns it; it deletes itself when closed. The page's
// title names the print job; a PDF is offered in the Documents folder under the title
// (PrintedPages::pdfFileName). When the dialog cannot be had, a message says why and it returns
// null; a print that fails is told too.
QDialog* print(QWidget* context, const PrintedPage& page);

// Where a PDF of the page is offered.
QString offeredPdf(const PrintedPage& page);

} // namespace PagePrinter
