#pragma once

#include "ui/kit/NameDialog.h"

class AppSession;

// The export modes of the Name Dialog: transferEntries (with currentRecipe for a recipe) written
// as a workbook named after the confirmed name, in the user's Documents folder. A file of that
// name is replaced only after the user agreed; a save that fails is told and nothing is reported
// as saved.
namespace WorkbookExport {

enum class Layout { Plan, List, Recipe, Shopping };

NameDialog::Save save(Layout layout, AppSession& session);

// The folder exports go to: the user's Documents folder.
QString documentsFolder();
// Tests: exports go to `folder` instead (an empty text: back to Documents).
void setDocumentsFolderForTests(const QString& folder);

} // namespace WorkbookExport
