/*
 * Translates between the recipe screens' own Mode and Picked types and those of the shared name
 * dialog and workbook picker.
 */
#include "RecipeDialogs.h"

#include "ui/widgets/NameDialogModes.h"
#include "ui/widgets/WorkbookPicker.h"

namespace RecipeDialogs {

namespace {

NameDialogMode nameDialogMode(Mode mode) {
    switch (mode) {
    case Mode::Create:
        return NameDialogMode::createRecipe;
    case Mode::Rename:
        return NameDialogMode::renameRecipe;
    case Mode::Copy:
        return NameDialogMode::copyRecipe;
    case Mode::Export:
        // Export leaves the switch for the return below, so every path returns a value without a
        // default label.
        break;
    }
    return NameDialogMode::exportRecipe;
}

} // namespace

// The leading :: in the body names the global function, which takes a NameDialogMode instead of a
// Mode.
void openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                    Mode mode) {
    ::openNameDialog(context, session, title, label, nameDialogMode(mode));
}

Picked pickWorkbook(QWidget* context, AppSession& session) {
    const WorkbookPicker::Picked picked = WorkbookPicker::pickWorkbook(context, session);
    return {picked.count, picked.refused};
}

} // namespace RecipeDialogs
