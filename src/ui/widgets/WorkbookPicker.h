#pragma once

#include <QString>

class AppSession;
class QWidget;

// Choosing a workbook to read: the platform's open-file dialog for one .xlsx file, then the
// reader. A file that cannot be read is told in a message naming it and the reason.
namespace WorkbookPicker {

// The file the user chose; empty when the dialog was cancelled.
QString chooseFile(QWidget* parent);
// Tests: the next chooseFile() gives `path` without showing a dialog (an empty text: cancelled).
void setNextChoiceForTests(const QString& path);

struct Picked {
    int count = 0;        // entries read into transferEntries
    bool refused = false; // the file could not be read; the message is shown
};

// Chooses a file and reads it into transferEntries, pickedFileName, recipeTitle,
// importedRecipeWeight and importedRecipeText. Cancelled or refused: nothing changes.
Picked pickWorkbook(QWidget* context, AppSession& session);

} // namespace WorkbookPicker
