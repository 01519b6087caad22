#pragma once

#include "core/nutrition/EntryRoute.h"
#include "core/store/Eat.h"

#include <QWidget>

class AppSession;
class EntryListModel;
class EntryRowsModel;
class EntryRowsView;
struct MealGroup;

// One meal slot of an entry list: a header with the slot's name, count, sums and add area, and,
// when expanded, a row per entry with its name, weight, values, kcal and a delete mark (or a
// checkbox in selection mode): widgets for a short group, an item view for a long one. The model's mode
// and the list's owner decide where adds, edits and deletes go.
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

    // The item view of a long group; null while the rows are widgets or the group is collapsed.
    EntryRowsView* rowsView() const { return m_rowsView; }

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
};
