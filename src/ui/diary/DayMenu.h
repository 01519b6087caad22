#pragma once

class AppSession;
class DayDiaryBody;
class QMenu;

// The day's popup menu: the view switch, moving entries between the day and the Buffer,
// selection, and deleting selected or all entries of the day. Built anew on every opening.
namespace DayMenu {

void build(QMenu* menu, AppSession& session, DayDiaryBody& body);

// «День в Excel» (as a list: «… как Список») and «Печать…», as the menu's items do; false, doing
// nothing, while the day has no entries, where the items are disabled.
bool exportDay(AppSession& session, DayDiaryBody& body, bool asList);
bool printDay(AppSession& session, DayDiaryBody& body);

} // namespace DayMenu
