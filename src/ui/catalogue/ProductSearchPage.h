#pragma once

#include "core/catalogue/ProductSearch.h"
#include "core/nutrition/EntryRoute.h"
#include "ui/kit/FullPageOverlay.h"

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
// route). The scope chosen is kept by the window for the run, so the next opening over it starts
// there; the query is not kept. It answers from the rows the connection keeps, also while another
// program holds the file locked; a search that cannot be made is told once, with its cause.
class ProductSearchPage final : public FullPageOverlay {
    Q_OBJECT
public:
    ProductSearchPage(QWidget* context, AppSession& session, const EntryRoute& route);
    static ProductSearchPage* open(QWidget* context, AppSession& session, const EntryRoute& route);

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    QStackedWidget* m_resultArea = nullptr;
    QListView* m_list = nullptr;
    SearchResultModel* m_model = nullptr;
    bool m_problemTold = false;
};
