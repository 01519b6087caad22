/*
 * Builds a workbook's bytes once a name is confirmed and saves them to a folder. A layout with its
 * entries is wrapped into a Writer, so both kinds of export run through the same closure. It makes
 * the bytes, looks for a file of that name, then either closes the dialog and writes, or leaves
 * the dialog open under a question whose yes does the same.
 */
#include "WorkbookExport.h"

#include "core/app/DayArithmetic.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <utility>

namespace WorkbookExport {

namespace {

// One string for the whole process, handed out by reference so that the setter and
// documentsFolder() share it.
QString& folderForTests() {
    static QString folder;
    return folder;
}

QByteArray write(Layout layout, const QList<Eat>& entries, const Name4& recipe) {
    switch (layout) {
    case Layout::Plan:
        return Workbook::writePlanWorkbook(entries);
    case Layout::List:
        return Workbook::writeListWorkbook(entries);
    case Layout::Recipe:
        return Workbook::writeRecipeWorkbook(recipe, entries);
    }
    // Reached only by a value outside the enum, which gives empty bytes.
    return {};
}

// Closes the dialog, then writes the file and tells how it went.
void saveAndTell(NameDialog& dialog, const QByteArray& bytes, const QString& name, int count,
                 const QString& folder) {
    // Taken before finish(), so that the dialog is not read after it closes; the message goes to
    // the window beneath.
    QWidget* window = dialog.parentWidget();
    dialog.finish();
    const Workbook::SaveResult result = Workbook::saveWorkbook(bytes, name, count, folder);
    showStatusMessage(window, result.message);
}

} // namespace

NameDialog* ask(QWidget* context, const QString& title, const QString& label, const QString& offeredName,
                Layout layout, QList<Eat> entries, Name4 recipe) {
    return NameDialog::ask(context, title, label, offeredName,
                           save(layout, std::move(entries), std::move(recipe)));
}

NameDialog* ask(QWidget* context, const QString& title, const QString& label, const QString& offeredName,
                Writer write, int count) {
    return NameDialog::ask(context, title, label, offeredName, save(std::move(write), count));
}

QString offeredName(const QString& prefix, std::int64_t shownDay) {
    return prefix + DayArithmetic::fileStamp(shownDay);
}

QString documentsFolder() {
    if (!folderForTests().isEmpty())
        return folderForTests();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void setDocumentsFolderForTests(const QString& folder) {
    folderForTests() = folder;
}

NameDialog::Save save(Layout layout, QList<Eat> entries, Name4 recipe) {
    // Counted before the entries are moved into the closure: within one call the order of
    // arguments is not fixed, and a moved-from list could count 0.
    const int count = static_cast<int>(entries.size());
    return save([layout, entries = std::move(entries),
                 recipe = std::move(recipe)] { return write(layout, entries, recipe); },
                count);
}

NameDialog::Save save(Writer writer, int count) {
    return [writer = std::move(writer), count](NameDialog& dialog, const QString& name) {
        QByteArray bytes;
        try {
            // Made before the disk is looked at, so a WorkbookError leaves an existing file as it
            // was and its message goes back to the dialog.
            bytes = writer();
        } catch (const WorkbookError& error) {
            return NameSaveOutcome::refused(error.message());
        }
        const QString folder = documentsFolder();
        const QString fileName = Workbook::workbookFileName(name);
        // An empty folder skips the check, since QDir would take it as the current directory.
        if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(fileName))) {
            saveAndTell(dialog, bytes, name, count, folder);
            return NameSaveOutcome::done();
        }
        // Another file of this name is the user's: replaced only when asked.
        QPointer<NameDialog> guard(&dialog);
        // The answer comes through a callback that may run after this function has returned, so it
        // holds its own copies and a guarded pointer to the dialog. On a no nothing is written.
        QuestionDialog::ask(&dialog, QStringLiteral("Файл уже есть"),
                            QStringLiteral("В папке «%1» уже есть файл\n«%2».\nЗаменить его?")
                                .arg(QDir(folder).dirName(), fileName),
                            [guard, bytes, name, count, folder](bool yes) {
                                if (yes && guard)
                                    saveAndTell(*guard, bytes, name, count, folder);
                            });
        return NameSaveOutcome::stayOpen();
    };
}

} // namespace WorkbookExport
