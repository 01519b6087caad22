/*
 * Opens the print dialog of the on-demand parts for a page and hands it a callback that does the
 * printing; when the parts are missing, it says why and gives null.
 */
#include "PagePrinter.h"

#include "core/shopping/PrintedPages.h"
#include "ondemand/OnDemandParts.h"
#include "print/PrintDocument.h"
#include "ui/kit/OnDemandModule.h"
#include "ui/kit/StatusMessages.h"
#include "ui/widgets/WorkbookExport.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace PagePrinter {

QString offeredPdf(const PrintedPage& page) {
    return QDir(WorkbookExport::documentsFolder()).filePath(PrintedPages::pdfFileName(page.title));
}

QDialog* print(QWidget* context, const PrintedPage& page) {
    OnDemandParts* parts = OnDemandModule::parts();
    if (!parts) {
        showStatusMessage(context, QStringLiteral("Печать недоступна: ") + OnDemandModule::problem());
        return nullptr;
    }
    QWidget* window = context ? context->window() : nullptr;
    // Runs after print() has returned, so it holds its own copy of the page. The window may be
    // gone by then: QPointer turns null, and a failure goes untold.
    return parts->openPrintDialog(
        window, page.title, offeredPdf(page),
        [page, told = QPointer<QWidget>(window)](QPagedPaintDevice& device) {
            if (!PrintDocument::print(page, device) && told)
                showStatusMessage(told, QStringLiteral("Не удалось напечатать «%1».").arg(page.title));
        });
}

} // namespace PagePrinter
