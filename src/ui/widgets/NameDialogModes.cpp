/*
 * Turns a dialog mode into the function that saves the entered name, and opens the name dialog
 * with it. A table indexed by the mode holds a factory for each, and the factory binds the session
 * to the actual work. The name travels through session.state.pendingName: it fills the dialog at
 * the start and takes the entered name just before the save runs.
 */
#include "NameDialogModes.h"

#include "WorkbookExport.h"
#include "core/app/DayArithmetic.h"
#include "ui/catalogue/ProductNameSaves.h"
#include "ui/rations/RationNameSaves.h"
#include "ui/recipes/RecipeNameSaves.h"
#include "ui/state/AppSession.h"

#include <QLoggingCategory>

#include <array>

Q_LOGGING_CATEGORY(lcNameDialog, "pelmora.namedialog")

namespace NameDialogModes {

namespace {

using SaveFactory = NameDialog::Save (*)(AppSession&);

// The export takes a layout besides the session, so this and the next two functions wrap it into
// the single signature the table accepts.
NameDialog::Save exportPlan(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::Plan, session);
}
NameDialog::Save exportList(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::List, session);
}
NameDialog::Save exportRecipe(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::Recipe, session);
}

// The saves of the ration and recipe screens, on the dialog as the context of their messages.
template <QString (*work)(QWidget*, AppSession&, const QString&)>
NameDialog::Save onScreen(AppSession& session) {
    // The work is fixed at compile time, and the function stores only a reference to the session,
    // which must therefore outlive the dialog.
    return [&session](NameDialog& dialog, const QString& name) { return work(&dialog, session, name); };
}

// In the order of NameDialogMode.
constexpr std::array<SaveFactory, nameDialogModeCount> saves = {
    &exportPlan,                               // exportPlan
    &exportList,                               // exportList
    &exportRecipe,                             // exportRecipe
    &onScreen<&RationNameSaves::createRation>, // createRation
    &onScreen<&RecipeNameSaves::createRecipe>, // createRecipe
    &onScreen<&RationNameSaves::renameRation>, // renameRation
    &onScreen<&RationNameSaves::copyRation>,   // copyRation
    &onScreen<&RecipeNameSaves::renameRecipe>, // renameRecipe
    &onScreen<&RecipeNameSaves::copyRecipe>,   // copyRecipe
    &onScreen<&ProductNameSaves::copyProduct>, // copyProduct
};

} // namespace

// at() throws std::out_of_range for a mode beyond the table. A mode counted but not listed gets a
// null entry: with the count raised to 11 and ten factories listed, saves[10] is null and the
// result is an empty function.
NameDialog::Save saveOf(NameDialogMode mode, AppSession& session) {
    const SaveFactory factory = saves.at(static_cast<std::size_t>(mode));
    return factory ? factory(session) : NameDialog::Save();
}

} // namespace NameDialogModes

NameDialog* openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                           NameDialogMode mode) {
    NameDialog::Save save = NameDialogModes::saveOf(mode, session);
    // The dialog opens even so. Its save then just stores the name and returns an empty string.
    if (!save)
        qCWarning(lcNameDialog) << "no save for mode" << static_cast<int>(mode);
    // The callback copies the save, since the local one is gone by the time the user confirms, but
    // refers to the session, which has to live longer than the dialog.
    auto* dialog = new NameDialog(context, title, label, session.state.pendingName,
                                  [&session, save](NameDialog& d, const QString& name) -> QString {
                                      // Stored before the save runs, so the entered name is kept
                                      // even when the save fails.
                                      session.state.pendingName = name;
                                      return save ? save(d, name) : QString();
                                  });
    dialog->open();
    return dialog;
}

NameDialog* openExportDialog(QWidget* context, AppSession& session, const QString& prefix,
                             const QString& title, const QString& label, NameDialogMode mode) {
    // Must precede openNameDialog(), which reads the pending name as the dialog's initial text.
    // The suggestion is the prefix followed by a stamp made from the session's day, and it
    // overwrites a name left from an earlier dialog.
    session.state.pendingName = prefix + DayArithmetic::fileStamp(session.day.number());
    return openNameDialog(context, session, title, label, mode);
}
