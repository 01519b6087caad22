#pragma once

#include "ItemRow.h"
#include "ItemRowDelegate.h"
#include "core/store/ListEdit.h"
#include "ui/kit/KeyCommands.h"
#include "ui/state/AppState.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class AppBar;
class AppSession;
class ItemRowsModel;
class ItemRowsView;
class QLabel;
class QMenu;
class QStackedWidget;
class QVBoxLayout;
class WindowOverlay;

// A tab's page listing named items (rations, recipes): the app bar with the tab menu, a thin
// divider, what the owner puts above the list, and one row an item: its body (by default the name
// and, at the right end, a value over a small grey note), then the item's menu button, or in
// selection mode a checkbox. A tap opens the item, or in selection mode flags it. While the owner
// loads, the list area says so; a list without items says that it has none. The flags of
// selection mode belong to the rows as last shown; selection mode itself survives every load.
// The rows are drawn by a delegate, not made of widgets, however many there are.
class ItemListPage : public QWidget, public KeyCommands {
    Q_OBJECT
public:
    using Item = ItemRow;

    // Room at the right end of a row for its menu button or checkbox, the row's padding included:
    // what a column header above the rows leaves free to line up with them.
    static constexpr int rowEnd = ItemRowDelegate::rowEnd;

    ItemListPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent = nullptr);

    AppBar* appBar() const { return m_appBar; }

    // "Загрузка списка . . ." in the list area.
    void showLoading();
    // The rows of `items`, every flag cleared.
    void showItems(const QList<Item>& items);
    // The rows shown brought to the next list by `edits`, each inserted or changed row made by
    // `itemAt` from its place in that list; every flag cleared. The rows that stayed keep their
    // layout, the list its place.
    void showEdits(const QList<ListEdit>& edits, const std::function<Item(int)>& itemAt);
    const QList<Item>& items() const;
    // The figures a row shows under its name.
    QStringList figures(int row) const;

    bool selectionMode() const;
    // Turning it off clears every flag. Redraws the rows.
    void setSelectionMode(bool on);
    bool isFlagged(int row) const;
    void setFlagged(int row, bool flagged);
    bool anyFlagged() const;
    QList<int> flaggedRows() const;

    // Fills the item menu of a row, built anew at each opening.
    virtual void buildRowMenu(QMenu* menu, int row) = 0;
    // What Delete and F2 on a row do: ask to delete it, ask for its new name.
    virtual void deleteRow(int row) = 0;
    virtual void renameRow(int row) = 0;
    // The row the keyboard is on while the list has the focus, else -1.
    int focusedRow() const;

    // Outside selection mode opens the row's item, in selection mode flags or unflags the row
    // (also reachable from the keyboard). Either way a tap leaves the entry lists' select mode.
    void tapRow(int row);
    // Opens the row's menu at `at` (global), or below its menu button.
    QMenu* openItemMenu(int row, std::optional<QPoint> at = std::nullopt);
    // Selection toggle of a tab menu: "Выбрать/Отменить" while on, "Отменить/Выбрать" while off.
    void addSelectionToggle(QMenu* menu);
    // The rows as shown, for tests and the keyboard.
    ItemRowsView* rowsView() const { return m_view; }
    // What the list area says when there are no items.
    QString emptyText() const;

    // The detail shown beside the list now (none: nothing there). When the page opened it, the
    // row of its item is drawn and told as selected, wherever that row goes.
    void showDetailBeside(WindowOverlay* detail);

protected:
    // A detail the page made for the item `id`, before it is placed.
    void detailMade(WindowOverlay* detail, std::optional<std::int64_t> id);
    // What a tap outside selection mode does.
    virtual void openRow(int row) = 0;
    // Where the owner puts what stands between the app bar and the list.
    QVBoxLayout* aboveList() const { return m_aboveList; }
    // How the rows are drawn (by default the name with a value over a note) and what an empty
    // list says.
    void setRowLook(ItemRowDelegate::Look look, ItemRowDelegate::Columns columns);
    void setEmptyText(const QString& text);
    // What a screen reader reads for a row, asked for when it reads it: by default the item's
    // spoken text or its name.
    virtual QString spokenText(int row) const;
    // The figures under each row's name, made as the row is drawn; none given: the items' own.
    void setFigures(std::function<QStringList(int)> figures);

private:
    // The end of a row was tapped: its menu opens, or in selection mode its flag changes.
    void pressEnd(int row);
    void showRows();
    // The id of the item on `row`, and the row of the item `id`; none and -1 where there is none.
    std::optional<std::int64_t> idAt(int row) const;
    int rowOf(std::optional<std::int64_t> id) const;

    AppSession& m_session;
    AppBar* m_appBar = nullptr;
    QVBoxLayout* m_aboveList = nullptr;
    QStackedWidget* m_area = nullptr;
    QLabel* m_loading = nullptr;
    QLabel* m_empty = nullptr;
    ItemRowsModel* m_model = nullptr;
    ItemRowsView* m_view = nullptr;
    QPointer<WindowOverlay> m_detail;
    std::optional<std::int64_t> m_detailItem;
};
