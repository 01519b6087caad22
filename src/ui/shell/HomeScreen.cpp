#include "HomeScreen.h"

#include "BottomTabBar.h"
#include "PlaceholderPage.h"
#include "SideMenu.h"
#include "ui/backup/AutoBackupDialog.h"
#include "ui/backup/BackupActions.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shopping/ShoppingPage.h"
#include "ui/state/AppSession.h"
#include "ui/stats/StatisticsPage.h"

#include <QStackedWidget>
#include <QVBoxLayout>

HomeScreen::HomeScreen(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("homeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_stack = new QStackedWidget(this);
    m_tabBar = new BottomTabBar(this);
    layout->addWidget(m_stack, 1);
    layout->addWidget(m_tabBar);
    connect(m_tabBar, &BottomTabBar::tabClicked, this, &HomeScreen::showTab);

    m_sideMenu = new SideMenu(this);
    connect(m_sideMenu, &SideMenu::profileRequested, this, [this] { ProfileScreen::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::statisticsRequested, this,
            [this] { StatisticsPage::open(this, m_session); });
    connect(m_sideMenu, &SideMenu::shoppingRequested, this, [this] { ShoppingPage::open(this, m_session); });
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
    const int tab = m_session.state.currentTab;
    // A page follows what it shows on its own: shown, it brings itself up to date.
    if (!m_pages[tab]) {
        m_pages[tab] = createPage(tab);
        m_stack->addWidget(m_pages[tab]);
    }
    m_stack->setCurrentWidget(m_pages[tab]);
    m_tabBar->setCurrentIndex(tab);
}

QWidget* HomeScreen::createPage(int index) {
    if (index == 0)
        return new PlanTabPage(m_session, this);
    if (index == 1)
        return new RationsListPage(m_session, this);
    if (index == 2)
        return new BufferTabPage(m_session, this);
    if (index == 3)
        return new RecipesListPage(m_session, this);
    if (index == 4)
        return new ProductsPage(m_session, this);
    return new PlaceholderPage(m_session, BottomTabBar::icon(index), BottomTabBar::label(index), this);
}
