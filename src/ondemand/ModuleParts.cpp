#include "ChartCanvas.h"
#include "OnDemandParts.h"

#include <QDir>
#include <QFileInfo>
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

    QDialog* openPrintDialog(QWidget* window, const QString& title, const QString& pdfPath,
                             std::function<void(QPagedPaintDevice&)> print) override {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(title);
        printer->setCreator(QStringLiteral("Pelmora"));
        // The dialog offers this file for a PDF rather than one it makes of the title in the
        // current folder (cutting the title at its last full stop: the last day's year). A file
        // name makes a PDF the output; a printer, where there is one, stays the first choice.
        printer->setOutputFileName(pdfPath);
        printer->setOutputFormat(QPrinter::NativeFormat);
        auto* dialog = new QPrintDialog(printer.get(), window);
        dialog->setObjectName(QStringLiteral("printDialog"));
        dialog->setWindowTitle(QStringLiteral("Печать: ") + title);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer lives as long as the dialog that was handed it.
        QObject::connect(dialog, &QDialog::accepted, dialog, [printer, print = std::move(print)] {
            if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
                QDir().mkpath(QFileInfo(printer->outputFileName()).absolutePath());
            print(*printer);
        });
        dialog->open();
        return dialog;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT OnDemandParts* pelmora_on_demand_parts(int version) {
    static ModuleParts parts;
    return version == onDemandPartsVersion ? &parts : nullptr;
}
