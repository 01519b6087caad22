#pragma once

#include "NameDialogMode.h"
#include "ui/kit/NameDialog.h"

class AppSession;

// The saves of the Name Dialog's modes, one a mode, and the opening of the dialog the way every
// caller does it.
namespace NameDialogModes {

// The save of `mode` over the session; empty for a mode whose save is not there yet.
NameDialog::Save saveOf(NameDialogMode mode, AppSession& session);

} // namespace NameDialogModes

// Opens the Name Dialog on pendingName. Save sets pendingName to the confirmed name, then runs
// the save of `mode`.
NameDialog* openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                           NameDialogMode mode);

// The Name Dialog of an export, offering `prefix` and the file stamp of the day shown.
NameDialog* openExportDialog(QWidget* context, AppSession& session, const QString& prefix,
                             const QString& title, const QString& label, NameDialogMode mode);
