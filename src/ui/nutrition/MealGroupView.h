#pragma once

#include "core/nutrition/EntryRoute.h"
#include "core/store/Eat.h"

#include <QWidget>

#include <optional>

class AppSession;
class EntryListModel;
class EntryRowsModel;
class EntryRowsView;
class QMenu;
struct MealGroup;

// One meal slot of an entry list: a header with the slot's name, count, sums and add area, and,
// when expanded, a row per entry with its name, weight, values, kcal and a delete mark (or a
// checkbox in selection mode): widgets for a short group, an item view for a long one. The model's mode
// and the list's owner decide where adds, edits and deletes go. An entry's row has its menu (a
// right click, the menu key or Shift+F10), and Delete asks to delete the entry.
class MealGroupView final : public QWidget {
    Q_OBJECT
public:
    // `owner`: the day, ration or recipe whose entries the model holds (0 in the Buffer).
    MealGroupView(AppSession& session, EntryListModel& model, std::int64_t owner, int groupIndex,
                  QWidget* parent = nullptr);

    // Builds the view again from its group and the shared state.
    void rebuild();

    int slot() const;
    bool isCollapsed() const;
    // Whether anything is shown (the short view hides an empty slot entirely).
    bool showsHeader() const { return m_header != nullptr; }

    // The gestures, also for tests and keyboard users.
    void tapHeader();
    void tapAdd();
    void tapEntry(int index);
    void tapDelete(int index);
    void setEntrySelected(int index, bool selected);
    // The menu of the entry: edit, to the Buffer, delete; at `at` (global) or below its row. Null
    // in selection mode, where a row is only marked.
    QMenu* openEntryMenu(int index, std::optional<QPoint> at = std::nullopt);
    // The entry whose row has the keyboard focus, or -1.
    int focusedEntry() const;

    // The item view of a long group; null while the rows are widgets or the group is collapsed.
    EntryRowsView* rowsView() const { return m_rowsView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

signals:
    // The user asked to add a product to the slot, or to edit `entry`; `route` says where it goes.
    void addRequested(const EntryRoute& route);
    void editRequested(const EntryRoute& route, const Eat& entry);

private:
    const MealGroup& group() const;
    // This slot of this list, for the entry dialog titled `title`.
    EntryRoute route(const QString& title) const;
    QWidget* buildHeader(bool collapsed);
    QWidget* buildRow(int index);
    QWidget* buildRowsView();
    // Shows a changed mark of `index`.
    void markChanged(int index);
    void clear();

    AppSession& m_session;
    EntryListModel& m_model;
    std::int64_t m_owner;
    int m_groupIndex;
    QWidget* m_header = nullptr;
    EntryRowsView* m_rowsView = nullptr;
    EntryRowsModel* m_rowsModel = nullptr;
    // The rows of a short group, by entry.
    QList<QWidget*> m_rows;
};
