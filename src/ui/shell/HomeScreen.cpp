/*
 * Switches between the tabs' pages and rearranges them as the window's width changes. A tab click
 * goes through showTab, which stores the index in the session's state, and rebuild, which makes
 * the page if needed, settles the Buffer's place and brings the tab's arrangement to the front. A
 * resize goes through setWidthClass, which passes the new class on and keeps a focused search or
 * Buffer in use. Pages and arrangements share the tab index, but the Buffer's page, index 2, may
 * stand inside the plan's arrangement.
 */
#include "HomeScreen.h"

#include "BottomTabBar.h"
#include "ListDetailHost.h"
#include "PlanArrangement.h"
#include "SideMenu.h"
#include "TabArrangement.h"
#include "ui/backup/AutoBackupDialog.h"
#include "ui/backup/BackupActions.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/export/DiaryExportDialog.h"
#include "ui/kit/FocusChain.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shopping/ShoppingPage.h"
#include "ui/state/AppSession.h"
#include "ui/stats/StatisticsPage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QStackedWidget>

HomeScreen::HomeScreen(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("homeScreen"));
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_stack = new QStackedWidget(this);
    m_tabBar = new BottomTabBar(this);
    m_layout->addWidget(m_stack, 1);
    m_layout->addWidget(m_tabBar);
    connect(m_tabBar, &BottomTabBar::tabClicked, this, &HomeScreen::showTab);

    m_sideMenu = new SideMenu(this);
    connect(m_sideMenu, &SideMenu::profileRequested, this, [this] { ProfileScreen::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::statisticsRequested, this,
            [this] { StatisticsPage::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::shoppingRequested, this, [this] { ShoppingPage::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::diaryExportRequested, this,
            [this] { DiaryExportDialog::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::backupRequested, this,
            [this] { BackupActions::backupDatabase(this, m_session); });
    connect(m_sideMenu, &SideMenu::restoreRequested, this,
            [this] { BackupActions::restoreDatabase(this, m_session); });
    connect(m_sideMenu, &SideMenu::autoBackupsRequested, this,
            [this] { AutoBackupDialog::open(this, m_session); });

    rebuild();
}

void HomeScreen::openSideMenu() {
    m_sideMenu->open();
}

int HomeScreen::currentTab() const {
    return m_session.state.currentTab;
}

void HomeScreen::showTab(int index) {
    if (index < 0 || index >= BottomTabBar::tabCount)
        return;
    m_session.state.currentTab = index;
    rebuild();
}

void HomeScreen::rebuild() {
    // Indexes the arrays unchecked, so the state must already hold 0 to 4; showTab turns other
    // values away before storing them.
    const int tab = m_session.state.currentTab;
    // A page follows what it shows on its own: shown, it brings itself up to date.
    if (!m_pages[tab])
        createPage(tab);
    // After createPage, which sets m_plan, and before the switch, so that the Buffer's page is
    // back in its own tab when that tab comes to the front.
    placeBufferPage();
    m_stack->setCurrentWidget(m_arrangements[tab]);
    m_tabBar->setCurrentIndex(tab);
}

bool HomeScreen::bufferBesideDay() const {
    return m_widthClass == Theme::WidthClass::Expanded && m_session.state.currentTab == 0;
}

void HomeScreen::placeBufferPage() {
    const bool beside = bufferBesideDay() && m_plan;
    if (beside && !m_pages[2])
        createPage(2);
    QWidget* buffer = m_pages[2];
    // The page's parent is the record of where it stands: its own arrangement, or another one
    // while it is beside the day. If that already agrees with what is wanted, nothing moves, so
    // calling this on every rebuild is harmless.
    if (!buffer || (buffer->parentWidget() != m_arrangements[2]) == beside)
        return;
    QWidget* focus = QApplication::focusWidget();
    // Noted before the move, since a widget given a new parent can lose the focus.
    const bool focused = focus && buffer->isAncestorOf(focus);
    if (beside)
        m_plan->showBufferPage(buffer);
    else
        m_arrangements[2]->takeBackPage();
    if (focused)
        focus->setFocus(Qt::OtherFocusReason);
}

void HomeScreen::createPage(int index) {
    QWidget* page = nullptr;
    TabArrangement* arrangement = nullptr;
    // Generic over the list's type, because the signal and slot are named through the concrete
    // class. It fills page and arrangement through the captured references.
    const auto listBesideDetail = [&](auto* list, const QString& emptyText) {
        auto* host = new ListDetailHost(list, emptyText);
        connect(list, &std::remove_pointer_t<decltype(list)>::detailRequested, host,
                &ListDetailHost::showDetail);
        // The list marks the item whose detail stands beside it.
        connect(host, &ListDetailHost::detailBesideChanged, list,
                &std::remove_pointer_t<decltype(list)>::showDetailBeside);
        page = list;
        arrangement = host;
    };
    if (index == 0) {
        page = new PlanTabPage(m_session, this);
        // Kept under its own type too: the Buffer's placing and the search pane need methods the
        // base pointer does not offer.
        arrangement = m_plan = new PlanArrangement(page, m_session);
    } else if (index == 1) {
        listBesideDetail(new RationsListPage(m_session, this), QStringLiteral("Выберите рацион в списке"));
    } else if (index == 2) {
        page = new BufferTabPage(m_session, this);
    } else if (index == 3) {
        listBesideDetail(new RecipesListPage(m_session, this), QStringLiteral("Выберите рецепт в списке"));
    } else {
        listBesideDetail(new ProductsPage(m_session, this),
                         QStringLiteral("Выберите «Изменить» в меню продукта"));
    }
    // Only the Buffer gets here without an arrangement; it has no detail to stand beside it.
    if (!arrangement)
        arrangement = new TabArrangement(page);
    // setWidthClass reaches only arrangements that exist at the time, so a page made later takes
    // the current class here.
    arrangement->setWidthClass(m_widthClass);
    m_pages[index] = page;
    m_arrangements[index] = arrangement;
    // The stack fills in order of first visit, so its own indexes are not tab indexes; rebuild
    // therefore selects by widget.
    m_stack->addWidget(arrangement);
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setWidthClass(Theme::widthClass(width()));
}

void HomeScreen::setWidthClass(Theme::WidthClass widthClass) {
    if (widthClass == m_widthClass)
        return;
    // What is in use beside the day goes on where the narrower window shows it.
    QWidget* focus = QApplication::focusWidget();
    // Asked before m_widthClass changes, as the answer depends on it. The focus and the search's
    // progress are likewise taken while the old panes still stand.
    const bool wasBeside = bufferBesideDay();
    const bool inBuffer = wasBeside && focus && m_pages[2] && m_pages[2]->isAncestorOf(focus);
    ProductSearchPage* pane = wasBeside && m_plan ? m_plan->searchPane() : nullptr;
    const bool inSearch = pane && focus && pane->isAncestorOf(focus);
    const ProductSearchPage::Progress searched = inSearch ? pane->progress() : ProductSearchPage::Progress();

    m_widthClass = widthClass;
    const bool compact = widthClass == Theme::WidthClass::Compact;
    // The rail at the left: the first of the layout's two stands at its right.
    m_layout->setDirection(compact ? QBoxLayout::TopToBottom : QBoxLayout::RightToLeft);
    m_tabBar->setRail(!compact);
    for (TabArrangement* arrangement : m_arrangements) {
        if (arrangement)
            arrangement->setWidthClass(widthClass);
    }

    // The window has just left the expanded class, so the Buffer goes on in its own tab. showTab
    // moves the page before that tab is in front, hence the focus is set once more afterwards.
    if (inBuffer) {
        showTab(2);
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Works in both directions: widening with the plan in front brings the Buffer beside the day,
    // making its page if it was never visited.
    placeBufferPage();
    if (inSearch) {
        // The pane's search continues over the window, with the same route and progress.
        auto* page = new ProductSearchPage(this, m_session, searched.route);
        page->WindowOverlay::open();
        page->resume(searched);
        return;
    }
    // A search of the day over the window goes on beside it.
    const QList<WindowOverlay*> open = WindowOverlay::openOf<WindowOverlay>(this);
    // Only the last overlay in the list counts; it is null when that one is not a product search.
    auto* over = open.isEmpty() ? nullptr : qobject_cast<ProductSearchPage*>(open.last());
    pane = bufferBesideDay() && m_plan ? m_plan->searchPane() : nullptr;
    if (pane && over && !over->isKeptOpen() && over->route().mode == ListMode::Day) {
        // Read before close(), so that resuming in the pane needs nothing more from the overlay.
        const ProductSearchPage::Progress progress = over->progress();
        over->close();
        pane->resume(progress);
    }
}

bool HomeScreen::focusNextPrevChild(bool next) {
    // A phone's window: the page, then the tabs, and whatever stands in the window beside them.
    // A wider one: the rail, then the panes from left to right.
    QList<QWidget*> order;
    // The first branch also serves a tab that has no arrangement yet and so no panes to ask.
    if (m_widthClass == Theme::WidthClass::Compact || !m_arrangements[currentTab()]) {
        order = FocusChain::stops(window());
    } else {
        QList<QWidget*> regions{m_tabBar};
        regions += m_arrangements[currentTab()]->panes();
        for (QWidget* region : std::as_const(regions))
            order += FocusChain::stops(region);
    }
    // With no stop to go to, Qt's own order takes over below.
    QWidget* to = FocusChain::step(order, QApplication::focusWidget(), next);
    if (!to)
        return QWidget::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
