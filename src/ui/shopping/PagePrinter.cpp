#include "PagePrinter.h"

#include "ondemand/OnDemandParts.h"
#include "print/PrintDocument.h"
#include "ui/kit/OnDemandModule.h"
#include "ui/kit/StatusMessages.h"

#include <QTextDocument>
#include <QWidget>

#include <memory>

namespace PagePrinter {

QDialog* print(QWidget* context, const QString& title, const QString& html) {
    OnDemandParts* parts = OnDemandModule::parts();
    if (!parts) {
        showStatusMessage(context, QStringLiteral("Печать недоступна: ") + OnDemandModule::problem());
        return nullptr;
    }
    return parts->openPrintDialog(
        context ? context->window() : nullptr, title, [html](QPagedPaintDevice& device) {
            const std::unique_ptr<QTextDocument> document = PrintDocument::make(html);
            PrintDocument::print(*document, device);
        });
}

} // namespace PagePrinter
