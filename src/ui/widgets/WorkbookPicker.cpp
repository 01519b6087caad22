/*
 * Turns a file choice and the read that follows into one Pick. pickEntries builds on pick with a
 * callback that sorts the outcomes, so a cancelled choice and a finished read pass through the
 * same checks before the caller's function gets any entries.
 */
#include "WorkbookPicker.h"

#include "WorkbookExport.h"
#include "WorkbookReading.h"
#include "core/app/NameCap.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/StatusMessages.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace WorkbookPicker {

void pick(QWidget* context, const QString& title, std::function<void(Pick picked)> done) {
    const QString path = FileChooser::current().openFile(context, title, WorkbookExport::documentsFolder(),
                                                         QStringLiteral("Книги Excel (*.xlsx)"));
    if (path.isEmpty()) {
        // An empty Pick has the outcome Cancelled by default.
        done({});
        return;
    }
    WorkbookReading::read(context, path, [done = std::move(done)](Workbook::ReadResult read) {
        Pick picked{Pick::Outcome::Read, std::move(read)};
        // Asked before ok(): a stopped read carries an error text too, and could otherwise be told
        // as a refusal.
        if (picked.read.cancelled)
            picked.outcome = Pick::Outcome::Stopped;
        else if (!picked.read.ok())
            picked.outcome = Pick::Outcome::Refused;
        done(std::move(picked));
    });
}

void pickEntries(QWidget* context, std::function<void(Workbook::ReadResult read)> entries,
                 const QString& title) {
    pick(context, title, [shown = QPointer<QWidget>(context), entries = std::move(entries)](Pick picked) {
        // A closed window may still exist, so the pointer alone is not enough and visibility is
        // tested too.
        if (!shown || !shown->isVisible() || picked.outcome == Pick::Outcome::Stopped)
            return;
        if (picked.outcome == Pick::Outcome::Refused) {
            showStatusMessage(shown, picked.read.error);
            return;
        }
        if (picked.read.namesCut > 0)
            showStatusMessage(shown, NameCap::message(picked.read.namesCut));
        // A sheet narrower than six columns or without rows is read but gives nothing.
        if (picked.outcome == Pick::Outcome::Cancelled || !picked.read.sheetRead ||
            picked.read.entries.isEmpty()) {
            showStatusMessage(shown, QStringLiteral("В Excel нет продуктов!"));
            return;
        }
        entries(std::move(picked.read));
    });
}

} // namespace WorkbookPicker
