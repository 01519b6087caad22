#pragma once

#include "core/store/Eat.h"
#include "core/store/Name4.h"
#include "ui/kit/NameDialog.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <functional>

// Saving a list of entries as a workbook under the name the Name Dialog confirms, in the user's
// Documents folder. A file of that name is replaced only after the user agreed; a save that fails
// is told and nothing is reported as saved.
namespace WorkbookExport {

enum class Layout { Plan, List, Recipe };

// The bytes of a workbook of another layout than these; may throw WorkbookError.
using Writer = std::function<QByteArray()>;

// The save of `entries` in `layout`; a recipe's workbook also carries `recipe`'s header.
NameDialog::Save save(Layout layout, QList<Eat> entries, Name4 recipe = {});
// The save of what `write` gives; the message counts `count` products.
NameDialog::Save save(Writer write, int count);

// Opens the Name Dialog on `offeredName` with the save of `entries`.
NameDialog* ask(QWidget* context, const QString& title, const QString& label, const QString& offeredName,
                Layout layout, QList<Eat> entries, Name4 recipe = {});
// The same with the save of what `write` gives.
NameDialog* ask(QWidget* context, const QString& title, const QString& label, const QString& offeredName,
                Writer write, int count);

// The name an export of `shownDay` is offered: `prefix` and the file stamp of the day.
QString offeredName(const QString& prefix, std::int64_t shownDay);

// The folder exports go to: the user's Documents folder.
QString documentsFolder();
// Tests: exports go to `folder` instead (an empty text: back to Documents).
void setDocumentsFolderForTests(const QString& folder);

} // namespace WorkbookExport
