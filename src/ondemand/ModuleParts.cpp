#include "ChartCanvas.h"
#include "OnDemandParts.h"

#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

class ModuleParts final : public OnDemandParts {
public:
    QWidget* makeChart(QWidget* parent, const ChartLook& look) override {
        return new ChartCanvas(parent, look);
    }

    void drawChart(QWidget* chart, const ChartPicture& picture) override {
        if (auto* canvas = dynamic_cast<ChartCanvas*>(chart))
            canvas->draw(picture);
    }

    QDialog* openPrintDialog(QWidget* window, const QString& title,
                             std::function<void(QPagedPaintDevice&)> print) override {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(title);
        printer->setCreator(QStringLiteral("Pelmora"));
        auto* dialog = new QPrintDialog(printer.get(), window);
        dialog->setObjectName(QStringLiteral("printDialog"));
        dialog->setWindowTitle(QStringLiteral("Печать: ") + title);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer lives as long as the dialog that was handed it.
        QObject::connect(dialog, &QDialog::accepted, dialog,
                         [printer, print = std::move(print)] { print(*printer); });
        dialog->open();
        return dialog;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT OnDemandParts* pelmora_on_demand_parts(int version) {
    static ModuleParts parts;
    return version == onDemandPartsVersion ? &parts : nullptr;
}
