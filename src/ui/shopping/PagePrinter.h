#pragma once

#include <QString>

class QDialog;
class QWidget;

// «Печать…»: Qt's print dialog over the window, which prints the page on paper or saves it as a
// PDF; the page is laid out only when the user confirms.
namespace PagePrinter {

// Opens the print dialog for the page (rich text of PrintedPages) and returns it; it deletes
// itself when closed. `title` names the print job and the PDF. When the dialog cannot be had,
// a message says why and it returns null.
QDialog* print(QWidget* context, const QString& title, const QString& html);

} // namespace PagePrinter
