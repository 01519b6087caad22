#pragma once

class AppSession;
class BufferTabPage;
class QMenu;
class QWidget;

// The Buffer's popup menu: clearing, the view switch, workbook export and import, Calorie Fit,
// selection and deleting the selected entries. Built anew on every opening, so every item is
// enabled by the state of that moment.
namespace BufferMenu {

void build(QMenu* menu, AppSession& session, BufferTabPage& page);

// The menu's actions, also for tests.
void exportBuffer(AppSession& session, QWidget* context, bool asList);
// «Дбавить из Excel»: the workbook's entries join the Buffer. `context` is the screen that asked
// (the Buffer's tab, or the tab a workbook was dropped on).
void importWorkbook(AppSession& session, QWidget* context);
void askCalorieFit(AppSession& session, BufferTabPage& page);

} // namespace BufferMenu
