#pragma once

#include "core/catalogue/ProductSearch.h"
#include "core/nutrition/EntryRoute.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/KeyCommands.h"

#include <optional>

class AppSession;
class MenuButton;
class QLabel;
class QListView;
class QMenu;
class QStackedWidget;
class QVBoxLayout;
class RuleLineEdit;
class SearchResultModel;

// "Поиск продуктов": finds a food by name in recipes, own products and base products, over the
// whole window. Every change of the query runs the search again; choosing a row closes the page
// and opens the quick add dialog on 100 g of that food for the list that opened the search (its
// route). The scope chosen is kept for the run (AppState), so the next opening starts there; the
// query is not kept. A page kept open (the search beside the day of a wide window) stays after a
// choice, follows the catalogue's changes and takes the day's add requests while on screen.
// It answers from the rows the connection keeps, also while another program holds the file locked;
// a search that cannot be made is told once, with its cause.
class ProductSearchPage final : public FullPageOverlay, public KeyCommands {
    Q_OBJECT
public:
    ProductSearchPage(QWidget* context, AppSession& session, const EntryRoute& route);
    // The search for `route`: the page kept open beside the day when it is on screen and the
    // route adds to the day, otherwise a new page over the window.
    static ProductSearchPage* open(QWidget* context, AppSession& session, const EntryRoute& route);

    // Kept open: no close button, and a choice leaves the page as it is.
    void setKeptOpen(bool keptOpen);
    bool isKeptOpen() const { return m_keptOpen; }
    const EntryRoute& route() const { return m_route; }
    void setRoute(const EntryRoute& route) { m_route = route; }
    // Takes an add request: its route, and the focus in the query, whose text is selected so
    // that typing starts a new one.
    void takeRequest(const EntryRoute& route);
    // Ctrl+F: the query, its text selected.
    bool findInPage() override;

    // What the page shows, for the same search to go on in another place.
    struct Progress {
        EntryRoute route;
        int scope = 0;
        QString query;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        // The row that has the focus, or -1 for the query.
        int focusedRow = -1;
    };
    Progress progress() const;
    // Goes on from `progress`, the focus where it was.
    void resume(const Progress& progress);

    RuleLineEdit* queryField() const { return m_query; }
    const QList<Food>& results() const;
    int scope() const { return m_scope; }
    // Whether the list area shows "Введите запрос . . ." (the query failed) instead of the list.
    bool showsPrompt() const;

    // The gestures, also for tests and keyboard users.
    void choose(int row);
    void chooseScope(int scope);
    void clearQuery();
    void buildScopeMenu(QMenu* menu);
    QMenu* openScopeMenu();
    // A result's menu (add it, or 100 g of it to the Buffer), at `at` (global) or below its row.
    QMenu* openResultMenu(int row, std::optional<QPoint> at = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A page kept open stays: Escape only leaves it to the day beside it.
    void escapePressed() override;

private:
    QWidget* buildTitleBar();
    QWidget* buildQueryRow();
    void runQuery();

    AppSession& m_session;
    EntryRoute m_route;
    int m_scope = 0;
    ProductSearch::Words m_words;
    RuleLineEdit* m_query = nullptr;
    QLabel* m_scopeName = nullptr;
    MenuButton* m_scopeButton = nullptr;
    QWidget* m_closeButton = nullptr;
    bool m_keptOpen = false;
    QStackedWidget* m_resultArea = nullptr;
    QListView* m_list = nullptr;
    SearchResultModel* m_model = nullptr;
    bool m_problemTold = false;
};
