/*
 * Runs the food search and shows its results. Typing, clearing, a change of scope and catalogue
 * signals lead to runQuery(), which asks the store with m_scope and m_words and fills the model,
 * or turns to the prompt when the store throws. A row taken by tap, key or menu goes through
 * choose(), which makes an entry for m_route and hands it to the quick add dialog. open() returns
 * a page registered by setKeptOpen() or makes a new one, and progress() with resume() carry a
 * search from one page to another.
 */
#include "ProductSearchPage.h"

#include "CatalogueParts.h"
#include "SearchResultDelegate.h"
#include "SearchResultModel.h"
#include "core/buffer/BufferOperations.h"
#include "core/store/DatabaseFile.h"
#include "core/store/DatabaseProblem.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/Divider.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/RowListView.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <utility>

Q_LOGGING_CATEGORY(lcSearch, "pelmora.search")

namespace {

// A radio mark: a ring, filled and light blue for the chosen item.
QIcon radioMark(bool chosen) {
    constexpr int size = 20;
    // 40 by 40 device pixels at a ratio of 2, so the painter below works in units of 20 by 20 and
    // the mark stays sharp on dense screens.
    QPixmap pixmap(QSize(size, size) * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = chosen ? Theme::lightBlue : Theme::textDim;
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(3, 3, size - 6, size - 6));
    if (chosen) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // A dot 6 wide starting at 7, which centres it in the ring: that one is 14 wide and starts
        // at 3.
        painter.drawEllipse(QRectF(7, 7, size - 14, size - 14));
    }
    return QIcon(pixmap);
}

// Enter on a focused row chooses it, as a tap does; Up on the first row goes back to the query.
// A right click, the menu key or Shift+F10 open the row's menu.
class ResultListView final : public RowListView {
public:
    ResultListView(ProductSearchPage* page, QWidget* parent) : RowListView(parent), m_page(page) {}
    QWidget* above = nullptr;

    void pressRow(int row) override { m_page->choose(row); }
    // The menu pointer turns into the answer: null, for a row out of range, means that no menu was
    // opened.
    bool openRowMenu(int row, std::optional<QPoint> at) override { return m_page->openResultMenu(row, at); }
    bool hasRowMenus() const override { return true; }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Without a current row the index is invalid and its row is -1, so Up leads back to the
        // query then too.
        if (event->key() == Qt::Key_Up && above && currentIndex().row() <= 0) {
            above->setFocus(Qt::BacktabFocusReason);
            return;
        }
        RowListView::keyPressEvent(event);
    }

private:
    ProductSearchPage* m_page;
};

int scopeWithin(int scope) {
    // The scope may come from the session state or another page's progress, and runQuery() indexes
    // scopeNames() with it. A scope of -1 becomes 0, and one equal to scopeCount becomes the last.
    return std::clamp(scope, 0, ProductSearch::scopeCount - 1);
}

// The pages kept open, for the add requests they take.
QList<QPointer<ProductSearchPage>>& keptOpenPages() {
    // Guarded pointers, because a page may be destroyed without setKeptOpen(false): its entry then
    // turns null, which open() skips and the next setKeptOpen() removes.
    static QList<QPointer<ProductSearchPage>> pages;
    return pages;
}

} // namespace

ProductSearchPage::ProductSearchPage(QWidget* context, AppSession& session, const EntryRoute& route)
    : FullPageOverlay(context), m_session(session), m_route(route),
      m_scope(scopeWithin(session.state.searchScope)) {
    setObjectName(QStringLiteral("productSearchPage"));
    setAccessibleName(QStringLiteral("Поиск продуктов"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    layout->addWidget(buildQueryRow());

    layout->addWidget(CatalogueParts::per100Note(this));
    layout->addWidget(Divider::make(this));
    QWidget* header =
        CatalogueParts::columnHeader(session.state.fullView(), SearchResultDelegate::iconArea, this);
    layout->addWidget(header);
    layout->addWidget(Divider::make(this));

    m_resultArea = new QStackedWidget(this);
    // The prompt has to be added first: runQuery() shows it by index 0 when a search fails.
    m_resultArea->addWidget(CatalogueParts::queryPrompt(QStringLiteral("searchPrompt"), m_resultArea));

    m_model = new SearchResultModel(this);
    auto* list = new ResultListView(this, m_resultArea);
    // buildQueryRow() has already made m_query; built earlier, the list would have no field to go
    // up to.
    list->above = m_query;
    m_list = list;
    m_list->setObjectName(QStringLiteral("searchResults"));
    m_list->setAccessibleName(QStringLiteral("Найденные продукты"));
    CatalogueParts::styleFoodList(m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new SearchResultDelegate(*m_model, session.state.fullView(), m_list));
    m_list->viewport()->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    m_resultArea->addWidget(m_list);
    // The rows narrow by the scroll bar when it shows: the header follows, so the columns agree.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, header, [this, header](int, int maximum) {
        QMargins margins = header->layout()->contentsMargins();
        // The icon column is kept free at all times. The scroll bar's width is added only when
        // there is something to scroll, that is, when the range's maximum is above 0.
        margins.setRight(SearchResultDelegate::iconArea +
                         (maximum > 0 ? m_list->verticalScrollBar()->sizeHint().width() : 0));
        header->layout()->setContentsMargins(margins);
    });
    layout->addWidget(m_resultArea, 1);

    setTabOrder(m_query, m_list);
    // Installed after the model and the list exist, since eventFilter() reads both on a key press.
    m_query->installEventFilter(this);
    // Another program's write to the catalogue shows once the search's rows have taken it in,
    // after the first answer.
    auto* caughtUp = new RefreshWhenShown(this, [this] { runQuery(); });
    connect(&session.changes, &DatabaseChanges::searchCaughtUp, caughtUp, &RefreshWhenShown::markChanged);
    // With no words yet, this first run fills the list for the stored scope and sets the scope's
    // name in the title bar.
    runQuery();
}

bool ProductSearchPage::eventFilter(QObject* watched, QEvent* event) {
    // Down in the query goes on to the results, starting at the first.
    if (watched == m_query && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && m_model->rowCount() > 0 &&
        m_resultArea->currentWidget() == m_list) {
        // A row that was current before is kept, so going up to the query and down again returns
        // to it.
        if (!m_list->currentIndex().isValid())
            m_list->setCurrentIndex(m_model->index(0, 0));
        m_list->setFocus(Qt::TabFocusReason);
        return true;
    }
    return FullPageOverlay::eventFilter(watched, event);
}

ProductSearchPage* ProductSearchPage::open(QWidget* context, AppSession& session, const EntryRoute& route) {
    // Only a request for the day can use a kept page. It must also be in the same window, visible
    // and not covered by an overlay, or the request would go to a page the user cannot reach.
    if (route.mode == ListMode::Day) {
        for (ProductSearchPage* kept : std::as_const(keptOpenPages())) {
            if (kept && kept->window() == context->window() && kept->isVisible() && !covers(kept)) {
                kept->takeRequest(route);
                return kept;
            }
        }
    }
    auto* page = new ProductSearchPage(context, session, route);
    // The qualified name is needed: the static open() of this class hides the one of the base.
    page->FullPageOverlay::open();
    page->m_query->setFocus();
    return page;
}

void ProductSearchPage::setKeptOpen(bool keptOpen) {
    if (keptOpen == m_keptOpen)
        return;
    m_keptOpen = keptOpen;
    m_closeButton->setVisible(!keptOpen);
    // Drops entries of pages destroyed since the last change, so the list does not grow with dead
    // pointers.
    keptOpenPages().removeIf([](const QPointer<ProductSearchPage>& page) { return page.isNull(); });
    if (keptOpen) {
        keptOpenPages().append(this);
        // Kept for the run, the list follows the catalogue.
        auto* refresh = new RefreshWhenShown(this, [this] { runQuery(); });
        connect(&m_session.changes, &DatabaseChanges::productsChanged, refresh,
                &RefreshWhenShown::markChanged);
        connect(&m_session.changes, &DatabaseChanges::recipesChanged, refresh,
                &RefreshWhenShown::markChanged);
    } else {
        keptOpenPages().removeAll(this);
    }
}

void ProductSearchPage::takeRequest(const EntryRoute& route) {
    // Rows already shown stay as they are: the route matters only when choose() makes an entry.
    m_route = route;
    m_query->setFocus(Qt::OtherFocusReason);
    m_query->selectAll();
}

bool ProductSearchPage::findInPage() {
    m_query->setFocus(Qt::ShortcutFocusReason);
    m_query->selectAll();
    return true;
}

ProductSearchPage::Progress ProductSearchPage::progress() const {
    Progress shown;
    shown.route = m_route;
    shown.scope = m_scope;
    shown.query = m_query->text();
    shown.cursor = m_query->cursorPosition();
    // Without a selection the start stays -1, which resume() reads as nothing to select.
    if (m_query->hasSelectedText()) {
        shown.selectionStart = m_query->selectionStart();
        shown.selectionLength = m_query->selectionLength();
    }
    if (QApplication::focusWidget() == m_list && m_list->currentIndex().isValid())
        shown.focusedRow = m_list->currentIndex().row();
    return shown;
}

void ProductSearchPage::resume(const Progress& progress) {
    m_route = progress.route;
    // Set before runQuery(), which reads the scope. The session's stored scope is not changed
    // here, only in chooseScope().
    m_scope = scopeWithin(progress.scope);
    m_query->setInitialText(progress.query);
    // The words and the rows are renewed here directly instead of being left to ruledTextChanged.
    m_words = ProductSearch::wordsOf(progress.query);
    runQuery();
    // The catalogue may have changed in between: if row 7 had the focus and only 5 rows are found
    // now, the focus goes to the query instead.
    if (progress.focusedRow >= 0 && progress.focusedRow < m_model->rowCount()) {
        m_list->setCurrentIndex(m_model->index(progress.focusedRow, 0));
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The cursor goes first, because setCursorPosition() drops a selection. Setting the selection
    // afterwards moves the cursor to its end.
    m_query->setCursorPosition(progress.cursor);
    if (progress.selectionStart >= 0)
        m_query->setSelection(progress.selectionStart, progress.selectionLength);
    m_query->setFocus(Qt::OtherFocusReason);
}

void ProductSearchPage::escapePressed() {
    // A kept page ignores Escape here, as there is no closing it from inside; its close button is
    // hidden too.
    if (!m_keptOpen)
        FullPageOverlay::escapePressed();
}

QWidget* ProductSearchPage::buildTitleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("searchTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("QWidget#searchTitleBar { background: %1; }").arg(Theme::surface.name()));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    auto* scopeButton = new MenuButton(bar);
    IconButton::style(scopeButton, Icons::Menu, Theme::text, 26, QStringLiteral("Меню"),
                      QStringLiteral("scopeButton"));
    scopeButton->setToolTip(QStringLiteral("Меню: где искать"));
    scopeButton->setMenuEdge(MenuButton::Edge::Left);
    scopeButton->setMenuName(QStringLiteral("scopeMenu"));
    scopeButton->setBuilder([this](QMenu* menu) { buildScopeMenu(menu); });
    connect(scopeButton, &MenuButton::menuOpened, this, [](QMenu* menu) {
        // The current scope starts highlighted.
        const QList<QAction*> items = menu->actions();
        for (QAction* item : items) {
            if (item->isChecked())
                menu->setActiveAction(item);
        }
    });
    m_scopeButton = scopeButton;
    row->addWidget(scopeButton);

    auto* title = new QLabel(QStringLiteral("Поиск продуктов:"), bar);
    title->setObjectName(QStringLiteral("searchTitle"));
    title->setFont(Theme::font(18, QFont::Medium));
    row->addWidget(title);
    m_scopeName = new QLabel(bar);
    m_scopeName->setObjectName(QStringLiteral("scopeName"));
    m_scopeName->setFont(Theme::font(18, QFont::Medium));
    m_scopeName->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::amber.name()));
    // The stretch gives the scope's name all spare width, which pushes the close button to the
    // right edge.
    row->addWidget(m_scopeName, 1);

    QToolButton* close = IconButton::make(Icons::Close, Theme::text, 26, QStringLiteral("Закрыть"),
                                          QStringLiteral("searchCloseButton"), bar);
    connect(close, &QToolButton::clicked, this, &FullPageOverlay::close);
    row->addWidget(close);
    m_closeButton = close;
    return bar;
}

QWidget* ProductSearchPage::buildQueryRow() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 12, 12, 10);
    const CatalogueParts::QueryField query =
        CatalogueParts::queryField(QStringLiteral("searchField"), QStringLiteral("clearSearch"), box);
    m_query = query.field;
    connect(query.clear, &QAction::triggered, this, &ProductSearchPage::clearQuery);
    // The words are stored before the search, since runQuery() takes no arguments and reads
    // m_words.
    connect(m_query, &RuleLineEdit::ruledTextChanged, this, [this](const QString& text) {
        m_words = ProductSearch::wordsOf(text);
        runQuery();
    });
    row->addWidget(m_query);
    return box;
}

const QList<Food>& ProductSearchPage::results() const {
    return m_model->foods();
}

bool ProductSearchPage::showsPrompt() const {
    // Compared with the list rather than with the prompt: a search that finds nothing still shows
    // the list, without rows, and does not count as a prompt.
    return m_resultArea->currentWidget() != m_list;
}

void ProductSearchPage::runQuery() {
    // Written on each run, before anything can throw, so the title names the current scope even
    // when the search fails.
    m_scopeName->setText(ProductSearch::scopeNames().at(m_scope));
    try {
        // find() may throw before setFoods() is reached; the old rows are then removed in the
        // handler.
        m_model->setFoods(m_session.stores.products.find(m_scope, m_words));
        m_resultArea->setCurrentWidget(m_list);
        m_list->scrollToTop();
        // A working search arms the message again, so a later failure is told anew.
        m_problemTold = false;
    } catch (const std::exception& error) {
        qCWarning(lcSearch) << "search failed:" << error.what();
        // Emptied so that results() and choose() cannot go on using rows of an earlier query
        // behind the prompt.
        m_model->setFoods({});
        m_resultArea->setCurrentIndex(0);
        // Told once, not on every keystroke, until a search works again.
        if (!std::exchange(m_problemTold, true))
            showStatusMessage(this,
                              DatabaseProblem::describe(error, QString::fromLatin1(DatabaseFile::fileName)));
    }
}

void ProductSearchPage::clearQuery() {
    m_query->setInitialText(QString());
    // Both words must be emptied here, or the run below would search for the old ones under an
    // empty field.
    m_words = {};
    runQuery();
    m_query->setFocus();
}

void ProductSearchPage::chooseScope(int scope) {
    m_scope = scopeWithin(scope);
    // The state gets the clamped value, and a page made later starts from it.
    m_session.state.searchScope = m_scope;
    runQuery();
}

void ProductSearchPage::buildScopeMenu(QMenu* menu) {
    auto* header = new QLabel(QStringLiteral("Поиск продуктов"), menu);
    header->setFont(Theme::font(16, QFont::Medium));
    header->setStyleSheet(QStringLiteral("color: %1; padding: 8px 18px;").arg(Theme::lightBlue.name()));
    auto* headerItem = new QWidgetAction(menu);
    headerItem->setObjectName(QStringLiteral("scopeMenuHeader"));
    // The widget is what the menu shows; the text gives the action itself a name as well.
    headerItem->setText(header->text());
    headerItem->setDefaultWidget(header);
    // Disabled, so the header cannot be chosen like a scope.
    headerItem->setEnabled(false);
    menu->addAction(headerItem);
    MenuItems::addDivider(menu);

    const int current = m_scope;
    for (int scope = 0; scope < ProductSearch::scopeCount; ++scope) {
        const bool chosen = scope == current;
        QAction* item = menu->addAction(radioMark(chosen), ProductSearch::scopeNames().at(scope));
        // The number in the object name is the scope's index, from scope0 on, in the order of
        // scopeNames().
        item->setObjectName(QStringLiteral("scope%1").arg(scope));
        // Checkable for screen readers; the mark is the icon.
        item->setCheckable(true);
        item->setChecked(chosen);
        item->setIconVisibleInMenu(true);
        if (chosen) {
            QFont font = item->font();
            font.setWeight(QFont::DemiBold);
            item->setFont(font);
        }
        connect(item, &QAction::triggered, this, [this, scope] { chooseScope(scope); });
    }
}

QMenu* ProductSearchPage::openScopeMenu() {
    return m_scopeButton->openMenu();
}

void ProductSearchPage::choose(int row) {
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Made before the page can close, and from the model's row, so the dialog depends on neither.
    const Eat entry = ProductSearch::newEntry(m_model->food(row), m_route);
    qCDebug(lcSearch).noquote() << entry.toString();
    // The window, session and route are taken into locals so that nothing after close() reads a
    // member of this page.
    QWidget* window = this->window();
    AppSession& session = m_session;
    const EntryRoute route = m_route;
    // Kept open beside the day, the dialog stands over the search.
    QWidget* context = m_keptOpen ? static_cast<QWidget*>(this) : window;
    if (!m_keptOpen)
        close();
    // Opened after the page has closed, with the window as its context, so the dialog does not
    // stand over a page that is going away.
    QuickAddDialog::open(context, session, route, entry);
}

QMenu* ProductSearchPage::openResultMenu(int row, std::optional<QPoint> at) {
    if (row < 0 || row >= m_model->rowCount())
        return nullptr;
    // A copy for the Buffer action, which runs later, when the model may hold other rows.
    const Food food = m_model->food(row);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("resultMenu"));
    menu->setTitle(food.name);
    // The menu deletes itself when it closes, so the returned pointer must not be kept beyond
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    MenuItems::addIconItem(menu, Icons::Add, Theme::lightBlue, QStringLiteral("Добавить"), true,
                           [this, row] { choose(row); });
    ExchangeBuffer& buffer = m_session.buffer;
    MenuItems::addTransferRow(menu, Icons::Products, Theme::lightBlue, MenuItems::Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true,
                              [&buffer, food] {
                                  buffer.edit([&](QList<Eat>& entries) {
                                      // The braces make a list of one entry, as appendToBuffer()
                                      // takes several.
                                      Buffer::appendToBuffer(entries, {Eat::portionOf(food)});
                                  });
                              });
    if (!at) {
        const QRect drawn = m_list->visualRect(m_model->index(row, 0));
        const QPoint below = m_list->viewport()->mapToGlobal(QPoint(drawn.right() + 1, drawn.bottom() + 1));
        // The menu ends where the row ends. A row whose right edge maps to x 300 and a menu 180
        // wide give a left edge of 120. The size hint is used because the menu has no final size
        // before it is shown.
        at = QPoint(below.x() - menu->sizeHint().width(), below.y());
    }
    // popup() returns at once, unlike exec(), so the caller gets a menu that is still open.
    menu->popup(*at);
    return menu;
}
