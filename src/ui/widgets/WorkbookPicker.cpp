#include "WorkbookPicker.h"

#include "WorkbookExport.h"
#include "core/app/NameCap.h"
#include "core/workbook/WorkbookImport.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"

#include <QFileDialog>

#include <optional>
#include <utility>

namespace WorkbookPicker {

namespace {

std::optional<QString>& nextChoice() {
    static std::optional<QString> choice;
    return choice;
}

} // namespace

QString chooseFile(QWidget* parent) {
    if (std::optional<QString> choice = std::exchange(nextChoice(), std::nullopt))
        return *choice;
    return QFileDialog::getOpenFileName(parent, QString(), WorkbookExport::documentsFolder(),
                                        QStringLiteral("Книги Excel (*.xlsx)"));
}

void setNextChoiceForTests(const QString& path) {
    nextChoice() = path;
}

Picked pickWorkbook(QWidget* context, AppSession& session) {
    const QString path = chooseFile(context);
    if (path.isEmpty())
        return {};
    const Workbook::ReadResult result = session.readWorkbookFile(path);
    if (!result.ok()) {
        showStatusMessage(context, result.error);
        return {0, true};
    }
    if (result.namesCut > 0)
        showStatusMessage(context, NameCap::message(result.namesCut));
    return {result.sheetRead ? result.count() : 0, false};
}

} // namespace WorkbookPicker
