#pragma once

#include <QString>

class AppSession;
class QWidget;

// The work of the Name Dialog's recipe modes on the confirmed name. Each returns the text for the
// dialog's message line: empty when done, the refusal of a name another recipe has, or a line
// break when the database failed (that is told in a message bar; the dialog stays open).
namespace RecipeNameSaves {

// A recipe of transferEntries, each an ingredient of slot 0, with importedRecipeText and
// importedRecipeWeight (those of the workbook it came from, or none).
QString createRecipe(QWidget* context, AppSession& session, const QString& name);
// The recipe of the list's chosen row gets the name.
QString renameRecipe(QWidget* context, AppSession& session, const QString& name);
// A copy of the list's chosen row with its description, cooked weight, values and ingredients.
QString copyRecipe(QWidget* context, AppSession& session, const QString& name);

} // namespace RecipeNameSaves
