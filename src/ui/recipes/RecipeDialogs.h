#pragma once

#include <QString>

class AppSession;
class QWidget;

// The dialogs the recipe screens open on pendingName and transferEntries: the Name Dialog in one
// of the recipe modes and the choice of a workbook to read.
namespace RecipeDialogs {

enum class Mode { Create, Rename, Copy, Export };

void openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                    Mode mode);

struct Picked {
    int count = 0;        // entries read into transferEntries
    bool refused = false; // the file could not be read; that is already told
};
// A workbook chosen and read into transferEntries, pickedFileName, recipeTitle,
// importedRecipeWeight and importedRecipeText.
Picked pickWorkbook(QWidget* context, AppSession& session);

} // namespace RecipeDialogs
