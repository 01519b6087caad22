/*
 * Drives the home screen, its tab pages and the side menu as a user would, and compares what they
 * show with the session behind them. The tests that need a window build a folder, a session on it
 * and a HomeScreen on the session, in that order, so that they are destroyed in reverse and the
 * screen goes before the session it refers to. Changes go in through the session's stores, state
 * or buffer, and results are read back from the pages, which do not exist until their tab is first
 * shown. Controls inside the pages are mostly found by object name.
 */
#include "ui/shell/HomeScreen.h"

#include "TestSession.h"
#include "TypeText.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/ItemRowsView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Compares page pointers: an untouched tab gives null, and a second visit must give the very
// widget of the first, so whatever that page holds outlives a change of tab.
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

TEST(HomeScreen, AHiddenTabFollowsItsDataWhenShownAgain) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    home.resize(450, 800);
    // The first round runs with the window never shown, where a page cannot rely on the window
    // being visible to learn that its tab is the current one.
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "in a shown window" : "before the window is shown");
        if (shown)
            home.show();
        home.showTab(3);
        auto* recipes = static_cast<RecipesListPage*>(home.page(3));
        // Counted while the tab is the current one, so the number is up to date before the tab is
        // hidden.
        const qsizetype before = recipes->recipes().size();
        home.showTab(0);
        Name4 header;
        header.name = shown ? QStringLiteral("Борщ") : QStringLiteral("Каша");
        session.stores.recipes.createRecipe(header, {});
        // Written while the tab is hidden: it waits for its showing.
        EXPECT_EQ(recipes->recipes().size(), before);
        home.showTab(3);
        EXPECT_EQ(recipes->recipes().size(), before + 1);
        EXPECT_EQ(recipes->rowsView()->model()->rowCount(), before + 1);
        // On screen, a change shows at once.
        session.stores.recipes.deleteRecipe(*recipes->recipes().last().id);
        // The delete also brings the count back to where this round began, so the second round
        // starts from the same list.
        EXPECT_EQ(recipes->recipes().size(), before);
    }
}

TEST(HomeScreen, TheTabMenusSwitchTheViewOfEveryList) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    home.resize(450, 800);
    home.show();
    // The day, the Buffer, the recipes and the products; the list of rations has no switch.
    for (const int tab : {0, 2, 3, 4}) {
        home.showTab(tab);
        auto* button = home.page(tab)->findChild<MenuButton*>(QStringLiteral("menuButton"));
        ASSERT_NE(button, nullptr) << "tab " << tab;
        // Both starting values are tried, since a switch that only ever turned the full view on,
        // or only off, would pass with one of them.
        for (const bool full : {true, false}) {
            session.state.setFullView(full);
            // Opened after the state is set, so the menu is asked for anew in each round and has
            // to act on the current view: from true to false, then from false to true.
            QMenu* menu = button->openMenu();
            ASSERT_NE(menu, nullptr) << "tab " << tab;
            auto* viewSwitch = menu->findChild<QAction*>(QStringLiteral("viewSwitch"));
            ASSERT_NE(viewSwitch, nullptr) << "tab " << tab;
            viewSwitch->trigger();
            EXPECT_EQ(session.state.fullView(), !full) << "tab " << tab;
            menu->close();
        }
    }
}

TEST(SideMenu, TheHeaderOnlyClosesTheMenuAndProfileIsAskedFor) {
    TestFolder folder;
    AppSession session(folder.path());
    HomeScreen home(session);
    home.resize(450, 800);
    home.show();
    int profileRequests = 0;
    // Either click closes the menu, so the closed state alone cannot tell them apart; the counter
    // shows which of them asked for the profile.
    QObject::connect(home.sideMenu(), &SideMenu::profileRequested, [&] { ++profileRequests; });

    home.openSideMenu();
    EXPECT_TRUE(home.sideMenu()->isOpen());
    QTest::mouseClick(home.sideMenu()->findChild<QWidget*>(QStringLiteral("sideMenuHeader")), Qt::LeftButton);
    EXPECT_FALSE(home.sideMenu()->isOpen());
    EXPECT_EQ(profileRequests, 0);

    // The click on the header closed the menu, so it has to be opened again before its item can be
    // clicked.
    home.openSideMenu();
    QTest::mouseClick(home.sideMenu()->findChild<QToolButton*>(QStringLiteral("profileItem")),
                      Qt::LeftButton);
    EXPECT_FALSE(home.sideMenu()->isOpen());
    EXPECT_EQ(profileRequests, 1);
}

TEST(SideMenu, MailLinksCarryTheProgramNameAsSubject) {
    EXPECT_EQ(SideMenu::mailLink(QStringLiteral("a@b.c")), QStringLiteral("mailto:a@b.c?subject=Pelmora"));
}

// A list without anything in it says so, in a word or two, rather than showing a blank page; it
// says nothing once it has something.
TEST(HomeScreen, AnEmptyListSaysItIsEmpty) {
    TestFolder folder;
    AppSession session(folder.path());
    session.state.setFullView(true);
    HomeScreen home(session);
    home.resize(450, 800);
    home.show();
    // What the tab's list area says while it is shown, or nothing.
    const auto said = [&](int tab) -> QString {
        home.showTab(tab);
        QApplication::processEvents();
        QWidget* page = home.page(tab);
        if (auto* list = qobject_cast<ItemListPage*>(page))
            return list->findChild<QLabel*>(QStringLiteral("listEmpty"))->isVisible() ? list->emptyText()
                                                                                      : QString();
        if (auto* products = qobject_cast<ProductsPage*>(page))
            return products->emptyText();
        auto* empty = page->findChild<QLabel*>(QStringLiteral("emptyList"));
        return empty && empty->isVisible() ? empty->text() : QString();
    };
    const struct {
        int tab;
        const char* empty;
        std::function<void()> fill;
    } lists[] = {
        {0, "Записей за день нет",
         [&] {
             Eat kefir = makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0);
             // Filed under the day the session is on, since that is the day the tab lists.
             kefir.day = session.day.number();
             session.stores.day.saveEntry(kefir);
         }},
        {1, "Рационов пока нет",
         [&] {
             TemplateName ration;
             ration.name = QStringLiteral("Будни");
             session.stores.rations.createRation(ration, {});
         }},
        {2, "Буфер пуст",
         [&] { session.buffer.setEntries({makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1)}); }},
        {3, "Рецептов пока нет",
         [&] {
             Name4 recipe;
             recipe.name = QStringLiteral("Борщ");
             session.stores.recipes.createRecipe(recipe, {});
         }},
    };
    // Each list is asked twice, before and after its fill; the second time its tab is already the
    // current one, so the message has to go without a change of tab.
    for (const auto& l : lists) {
        SCOPED_TRACE(l.tab);
        EXPECT_EQ(said(l.tab), QString::fromUtf8(l.empty));
        l.fill();
        EXPECT_EQ(said(l.tab), QString());
    }
    // No own products yet; the base ones; words that find none.
    home.showTab(4);
    auto* products = static_cast<ProductsPage*>(home.page(4));
    products->chooseTable(false);
    EXPECT_EQ(said(4), QStringLiteral("Продуктов пока нет"));
    products->chooseTable(true);
    EXPECT_EQ(said(4), QString());
    // The base table has products, so this emptiness comes from the filter alone and must have a
    // wording of its own.
    typeText(products->filterField(), QStringLiteral("щщщ"));
    EXPECT_EQ(said(4), QStringLiteral("Ничего не найдено"));
}
