#include "NameDialogModes.h"

#include "WorkbookExport.h"
#include "ui/app/AppSession.h"

#include <QLoggingCategory>

#include <array>

Q_LOGGING_CATEGORY(lcNameDialog, "pelmora.namedialog")

namespace NameDialogModes {

namespace {

using SaveFactory = NameDialog::Save (*)(AppSession&);

NameDialog::Save exportPlan(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::Plan, session);
}
NameDialog::Save exportList(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::List, session);
}
NameDialog::Save exportRecipe(AppSession& session) {
    return WorkbookExport::save(WorkbookExport::Layout::Recipe, session);
}

// In the order of NameDialogMode. The create, rename and copy modes come with their screens.
constexpr std::array<SaveFactory, nameDialogModeCount> saves = {
    &exportPlan,   // exportPlan
    &exportList,   // exportList
    &exportRecipe, // exportRecipe
    nullptr,       // createRation
    nullptr,       // createRecipe
    nullptr,       // renameRation
    nullptr,       // copyRation
    nullptr,       // renameRecipe
    nullptr,       // copyRecipe
    nullptr,       // copyProduct
};

} // namespace

NameDialog::Save saveOf(NameDialogMode mode, AppSession& session) {
    const SaveFactory factory = saves.at(static_cast<std::size_t>(mode));
    return factory ? factory(session) : NameDialog::Save();
}

} // namespace NameDialogModes

NameDialog* openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                           NameDialogMode mode) {
    NameDialog::Save save = NameDialogModes::saveOf(mode, session);
    if (!save)
        qCWarning(lcNameDialog) << "no save for mode" << static_cast<int>(mode);
    auto* dialog = new NameDialog(context, title, label, session.state.pendingName,
                                  [&session, save](NameDialog& d, const QString& name) -> QString {
                                      session.state.pendingName = name;
                                      return save ? save(d, name) : QString();
                                  });
    dialog->open();
    return dialog;
}
