#pragma once

class AppSession;
class EntryListModel;
class QWidget;

// "Удалить выбранное" of every entry list (the day, the Buffer, a ration, a recipe).
namespace MarkedEntries {

// The entries marked in `list` out of its own list, told with «Отменить».
void remove(AppSession& session, const EntryListModel& list, QWidget* context);

} // namespace MarkedEntries
