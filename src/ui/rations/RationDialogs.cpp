/*
 * Puts the ration screens' own names in front of two general widgets: a Mode is translated to its
 * NameDialogMode, and a workbook pick is reduced to its count.
 */
#include "RationDialogs.h"

#include "ui/widgets/NameDialogModes.h"
#include "ui/widgets/WorkbookPicker.h"

namespace RationDialogs {

namespace {

NameDialogMode nameDialogMode(Mode mode) {
    switch (mode) {
    case Mode::Create:
        return NameDialogMode::createRation;
    case Mode::Rename:
        return NameDialogMode::renameRation;
    case Mode::Copy:
        return NameDialogMode::copyRation;
    case Mode::ExportPlan:
        return NameDialogMode::exportPlan;
    case Mode::ExportList:
        break;
    }
    // ExportList leaves the switch and ends here, as would a value without a case. A new Mode
    // therefore needs its own case above, or it opens as a list export.
    return NameDialogMode::exportList;
}

} // namespace

void openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                    Mode mode) {
    ::openNameDialog(context, session, title, label, nameDialogMode(mode));
}

int pickWorkbook(QWidget* context, AppSession& session) {
    return WorkbookPicker::pickWorkbook(context, session).count;
}

} // namespace RationDialogs
