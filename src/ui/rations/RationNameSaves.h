#pragma once

#include <QString>

class AppSession;
class QWidget;

// The work of the Name Dialog's ration modes on the confirmed name. Each returns the text for the
// dialog's message line: empty when done, the refusal of a name already taken, or a line break
// when the database failed (that is told in a message bar; the dialog stays open).
namespace RationNameSaves {

// A ration of transferEntries, then "Сохранено N продуктов!".
QString createRation(QWidget* context, AppSession& session, const QString& name);
// currentRationId gets the name.
QString renameRation(QWidget* context, AppSession& session, const QString& name);
// A copy of currentRationId with its totals texts and entries.
QString copyRation(QWidget* context, AppSession& session, const QString& name);

} // namespace RationNameSaves
