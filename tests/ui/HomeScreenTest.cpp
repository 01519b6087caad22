#include "ui/app/HomeScreen.h"

#include "TestSession.h"
#include "ui/app/AppSession.h"
#include "ui/app/SideMenu.h"

#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(HomeScreen, APageIsMadeOnItsFirstVisitAndKept) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    home.show();
    EXPECT_NE(home.page(0), nullptr);
    EXPECT_EQ(home.page(3), nullptr);
    home.showTab(3);
    QWidget* recipes = home.page(3);
    ASSERT_NE(recipes, nullptr);
    home.showTab(0);
    home.showTab(3);
    EXPECT_EQ(home.page(3), recipes);
    EXPECT_EQ(session.state.currentTab, 3);
}

TEST(HomeScreen, AStaleTabRefreshesOnceWhenShown) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    int refreshes = 0;
    home.showTab(3);
    // The tab's page registers its own hook when it is made: count its refreshes from here.
    session.state.refreshRecipesList = RefreshHook(&home, [&] { ++refreshes; });
    EXPECT_EQ(refreshes, 0);
    session.state.markAllTabsStale();
    home.showTab(0);
    home.showTab(3);
    EXPECT_EQ(refreshes, 1);
    home.showTab(0);
    home.showTab(3);
    EXPECT_EQ(refreshes, 1);
}

TEST(SideMenu, TheHeaderOnlyClosesTheMenuAndProfileIsAskedFor) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    home.resize(450, 800);
    home.show();
    int profileRequests = 0;
    QObject::connect(home.sideMenu(), &SideMenu::profileRequested, [&] { ++profileRequests; });

    home.openSideMenu();
    EXPECT_TRUE(home.sideMenu()->isOpen());
    QTest::mouseClick(home.sideMenu()->findChild<QWidget*>(QStringLiteral("sideMenuHeader")), Qt::LeftButton);
    EXPECT_FALSE(home.sideMenu()->isOpen());
    EXPECT_EQ(profileRequests, 0);

    home.openSideMenu();
    QTest::mouseClick(home.sideMenu()->findChild<QToolButton*>(QStringLiteral("profileItem")),
                      Qt::LeftButton);
    EXPECT_FALSE(home.sideMenu()->isOpen());
    EXPECT_EQ(profileRequests, 1);
}

TEST(SideMenu, MailLinksCarryTheProgramNameAsSubject) {
    EXPECT_EQ(SideMenu::mailLink(QStringLiteral("a@b.c")), QStringLiteral("mailto:a@b.c?subject=Pelmora"));
}
