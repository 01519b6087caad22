#pragma once

#include "ui/state/AppState.h"

#include <QList>
#include <QString>
#include <QWidget>

class AppBar;
class AppSession;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// A tab's page listing named items (rations, recipes): the app bar with the tab menu, a thin
// divider, what the owner puts above the list, and one row an item: its body (by default the name
// and, at the right end, a value over a small grey note), then the item's menu button, or in
// selection mode a checkbox. A tap opens the item, or in selection mode flags it. While the owner
// loads, the list area says so. The flags of selection mode belong to the rows as last shown;
// selection mode itself survives every load.
class ItemListPage : public QWidget {
    Q_OBJECT
public:
    struct Item {
        QString name;
        QString value;
        QString note;
        // What a screen reader reads for the row: by default its name.
        QString spoken;
    };

    // Room at the right end of a row for its menu button or checkbox, the row's padding included:
    // what a column header above the rows leaves free to line up with them.
    static constexpr int rowEnd = 45;

    ItemListPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent = nullptr);

    AppBar* appBar() const { return m_appBar; }

    // "Загрузка списка . . ." in the list area.
    void showLoading();
    // The rows of `items`, every flag cleared.
    void showItems(const QList<Item>& items);
    const QList<Item>& items() const { return m_items; }

    bool selectionMode() const { return m_selectionMode; }
    // Turning it off clears every flag. Redraws the rows.
    void setSelectionMode(bool on);
    bool isFlagged(int row) const;
    void setFlagged(int row, bool flagged);
    bool anyFlagged() const;
    QList<int> flaggedRows() const;

    // Fills the item menu of a row, built anew at each opening.
    virtual void buildRowMenu(QMenu* menu, int row) = 0;

    // Outside selection mode opens the row's item, in selection mode flags or unflags the row
    // (also reachable from the keyboard). Either way a tap leaves the entry lists' select mode.
    void tapRow(int row);
    QMenu* openItemMenu(int row);
    // Selection toggle of a tab menu: "Выбрать/Отменить" while on, "Отменить/Выбрать" while off.
    void addSelectionToggle(QMenu* menu);
    // The row widgets as shown, for tests.
    QWidget* rowWidget(int row) const;

protected:
    // What a tap outside selection mode does.
    virtual void openRow(int row) = 0;
    // Where the owner puts what stands between the app bar and the list.
    QVBoxLayout* aboveList() const { return m_aboveList; }
    // Lays out the tappable body of `row`, given without a layout.
    virtual void fillRowBody(int row, QWidget* body);

private:
    void redraw();
    QWidget* buildRow(int row, QWidget* parent);

    AppSession& m_session;
    AppBar* m_appBar = nullptr;
    QVBoxLayout* m_aboveList = nullptr;
    QStackedWidget* m_area = nullptr;
    QScrollArea* m_scroll = nullptr;
    QList<Item> m_items;
    QList<bool> m_flags;
    QList<QWidget*> m_rows;
    bool m_selectionMode = false;
};
