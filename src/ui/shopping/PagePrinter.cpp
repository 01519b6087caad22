/*
 * Shows a print dialog without blocking the caller; the document is made and printed later, from
 * the dialog's accepted signal.
 */
#include "PagePrinter.h"

#include "print/PrintDocument.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace PagePrinter {

QPrintDialog* print(QWidget* context, const QString& title, const QString& html) {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    printer->setCreator(QStringLiteral("Pelmora"));
    // The dialog belongs to the top-level window around the context, or has no parent when the
    // context is null.
    auto* dialog = new QPrintDialog(printer.get(), context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setWindowTitle(QStringLiteral("Печать: ") + title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The printer lives as long as the dialog that was handed it.
    QObject::connect(dialog, &QDialog::accepted, dialog, [printer, html] {
        const std::unique_ptr<QTextDocument> document = PrintDocument::make(html);
        PrintDocument::print(*document, *printer);
    });
    // Returns at once, unlike exec().
    dialog->open();
    return dialog;
}

} // namespace PagePrinter
