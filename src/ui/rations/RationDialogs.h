#pragma once

#include <QString>

class AppSession;
class QWidget;

// The dialogs the ration screens open on pendingName and transferEntries: the Name Dialog in one
// of the ration modes and the choice of a workbook to read.
namespace RationDialogs {

enum class Mode { Create, Rename, Copy, ExportPlan, ExportList };

void openNameDialog(QWidget* context, AppSession& session, const QString& title, const QString& label,
                    Mode mode);
// A workbook chosen and read into transferEntries and pickedFileName; the number of entries read
// (0 when cancelled or refused).
int pickWorkbook(QWidget* context, AppSession& session);

} // namespace RationDialogs
