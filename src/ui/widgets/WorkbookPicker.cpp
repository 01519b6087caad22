/*
 * Lets the user choose an .xlsx file and reads it, in a silent step and a telling one. pick()
 * sorts the result into an outcome, and pickEntries() turns that into a message on the context
 * widget or into the entries themselves.
 */
#include "WorkbookPicker.h"

#include "WorkbookExport.h"
#include "core/app/NameCap.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/StatusMessages.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace WorkbookPicker {

Pick pick(QWidget* parent, const QString& title) {
    const QString path = FileChooser::current().openFile(parent, title, WorkbookExport::documentsFolder(),
                                                         QStringLiteral("Книги Excel (*.xlsx)"));
    if (path.isEmpty())
        return {};
    Pick picked{Pick::Outcome::Read, Workbook::readWorkbookFile(path)};
    if (!picked.read.ok())
        picked.outcome = Pick::Outcome::Refused;
    return picked;
}

std::optional<Workbook::ReadResult> pickEntries(QWidget* context, const QString& title) {
    // The widget can be destroyed or hidden while the dialog is open, so it is watched and checked
    // before its next use.
    const QPointer<QWidget> shown(context);
    Pick picked = pick(context, title);
    if (!shown || !shown->isVisible())
        return std::nullopt;
    if (picked.outcome == Pick::Outcome::Refused) {
        showStatusMessage(context, picked.read.error);
        return std::nullopt;
    }
    if (picked.read.namesCut > 0)
        showStatusMessage(context, NameCap::message(picked.read.namesCut));
    // A sheet narrower than six columns or without rows is read but gives nothing.
    if (picked.outcome == Pick::Outcome::Cancelled || !picked.read.sheetRead ||
        picked.read.entries.isEmpty()) {
        showStatusMessage(context, QStringLiteral("В Excel нет продуктов!"));
        return std::nullopt;
    }
    // A member of a local is not moved implicitly, so std::move spares a copy.
    return std::move(picked.read);
}

} // namespace WorkbookPicker
