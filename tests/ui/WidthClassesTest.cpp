/*
 * Checks how the main window rearranges itself as its width changes: where the tab bar goes, how
 * wide a page gets, and whether a detail, the search or the Buffer stands beside a page or over
 * the window. Each test builds a WideWindow, which fills a TestSession and shows a MainWindow on
 * it, then resizes it and compares rectangles in window coordinates. Several tests also carry the
 * keyboard focus across a resize, so the window must be active before they begin. Events are
 * processed after each resize, so that geometry is read from a finished layout.
 */
#include "TestSession.h"
#include "TypeText.h"
#include "ui/catalogue/ProductEditor.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/DetailTitleBar.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipeDetailBody.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/BottomTabBar.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/ListDetailHost.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/PlanArrangement.h"
#include "ui/state/AppSession.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Sizes in order of growing width. Several checks name a size instead of asking Theme, so compact
// must stay below Theme::mediumFromWidth, and expanded must stay wide enough for a detail or the
// search to stand beside its page.
const QSize compact(450, 800);
const QSize medium(720, 800);
const QSize expanded(1024, 768);
const QSize wide(1600, 900);

// The program's window with a day of two meals, a ration and a recipe.
struct WideWindow {
    // The order of these members matters: the session refers into s and the window is built on the
    // session, so they are constructed in this order and the window is destroyed before the data
    // under it.
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    WideWindow() {
        // Entries are stamped with this day's number below, so the day must be set first. The
        // search test also counts from it: one step forward has to give 19801.
        session.day.show(19800);
        session.state.collapsedSlots = {false, false, false, false, false};
        for (Eat eat : {makeEat(QStringLiteral("Овсянка"), 200, 3, 4, 14, 102, 0),
                        makeEat(QStringLiteral("Борщ"), 300, 3, 2, 5, 52, 2)}) {
            // The loop works on a copy because the elements of an initializer list are const; the
            // day is written into the copy before it is saved.
            eat.day = session.day.number();
            session.stores.day.saveEntry(eat);
        }
        TemplateName ration;
        ration.name = QStringLiteral("Будни");
        session.stores.rations.createRation(ration, {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4)});
        Name4 recipe;
        recipe.name = QStringLiteral("Салат");
        session.stores.recipes.createRecipe(recipe, {makeEat(QStringLiteral("Свёкла"), 100, 1, 0, 9, 42)});
        // The window was constructed before this body ran, thus before the entries were saved, so
        // the day has to be loaded now for the groups to show them.
        window.loadDay();
        window.show();
        window.activateWindow();
        // Qt gives a widget the keyboard focus only while its window is active, so the focus
        // checks depend on this wait. It is an EXPECT because gtest's fatal assertions return from
        // the function and cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    HomeScreen* home() const { return window.homeScreen(); }
    // Processing the events lets the layouts react to the new size, so callers can read geometry
    // straight afterwards.
    void resize(const QSize& size) {
        window.resize(size);
        QCoreApplication::processEvents();
    }
    // A widget's place in the window.
    QRect inWindow(const QWidget* widget) const {
        return {widget->mapTo(&window, QPoint(0, 0)), widget->size()};
    }
    // Shows the tab and returns its page. The cast is unchecked, so the type must fit the index:
    // the tests use 1 for rations, 3 for recipes and 4 for products, and plain QWidget where just
    // the switch is wanted.
    template <typename Page>
    Page* tab(int index) {
        home()->showTab(index);
        QCoreApplication::processEvents();
        return static_cast<Page*>(home()->page(index));
    }
};

// Whether a screen reader walking the window's tree from the top meets `object`, shown.
bool onTheBus(QAccessibleInterface* from, const QObject* object, int depth = 0) {
    // An invisible node ends the walk for its whole subtree, so a shown widget inside a hidden
    // container counts as unreachable. The depth limit does the same to anything more than 40
    // levels below the start.
    if (!from || depth > 40 || from->state().invisible)
        return false;
    if (from->object() == object)
        return true;
    for (int i = 0; i < from->childCount(); ++i) {
        if (onTheBus(from->child(i), object, depth + 1))
            return true;
    }
    return false;
}

} // namespace

TEST(WidthClasses, TheTabBarIsInTheWindowBelowThePagesOrBesideThemAsARail) {
    WideWindow app;
    // Compact comes again at the end, so the change from a rail back to a bottom bar is tested as
    // well as the way up.
    for (const QSize& size : {compact, medium, expanded, wide, compact}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()).toStdString());
        app.resize(size);
        BottomTabBar* bar = app.home()->tabBar();
        const QRect shown = app.inWindow(bar);
        EXPECT_TRUE(app.window.rect().contains(shown));
        const bool phone = size.width() < Theme::mediumFromWidth;
        EXPECT_EQ(bar->isRail(), !phone);
        if (phone) {
            // QRect::bottom() is the last row inside the rectangle, one less than top plus height:
            // in a window 800 high, a bar at the lower edge has bottom 799.
            EXPECT_EQ(shown.bottom(), app.window.height() - 1);
            EXPECT_EQ(shown.width(), app.window.width());
        } else {
            EXPECT_EQ(shown, QRect(0, 0, Theme::railWidth, app.window.height()));
        }
        for (int i = 0; i < BottomTabBar::tabCount; ++i) {
            auto* button = bar->findChild<QToolButton*>(QStringLiteral("tab%1").arg(i));
            EXPECT_TRUE(button->isVisible());
            EXPECT_TRUE(shown.contains(app.inWindow(button))) << i;
        }
    }
}

TEST(WidthClasses, AWiderWindowReadsEachRowInAColumnOfReadableWidth) {
    WideWindow app;
    auto* plan = app.home()->page(0);
    for (const QSize& size : {compact, medium, wide}) {
        SCOPED_TRACE(QStringLiteral("%1×%2").arg(size.width()).arg(size.height()).toStdString());
        app.resize(size);
        const QRect page = app.inWindow(plan);
        if (size == compact) {
            EXPECT_EQ(page.width(), size.width());
            continue;
        }
        if (size == medium) {
            // A column in the middle of what the rail leaves.
            const QRect beside(Theme::railWidth, 0, size.width() - Theme::railWidth, size.height());
            EXPECT_LE(page.width(), Theme::readableWidth);
            // One pixel is allowed because center() is rounded to whole pixels, and an odd
            // remainder cannot be split evenly between the two sides.
            EXPECT_LE(std::abs(page.center().x() - beside.center().x()), 1);
        } else {
            // Beside the search and the Buffer, no wider than a detail.
            EXPECT_LE(page.width(), Theme::detailWidth);
        }
        // A meal's name and its kcal: both in the column, read in one glance.
        MealGroupView* lunch = app.window.findChild<DayDiaryBody*>()->groupViews().at(2);
        const QWidget* add = lunch->findChild<QWidget*>(QStringLiteral("addArea"));
        const QRect kcal = app.inWindow(add->findChild<QLabel*>(QStringLiteral("kcalValue")));
        const QRect name = app.inWindow(lunch);
        EXPECT_TRUE(page.contains(kcal));
        EXPECT_GE(name.left(), page.left());
        EXPECT_LE(kcal.right() - name.left(), std::max(Theme::readableWidth, Theme::detailWidth));
    }
}

TEST(WidthClasses, ADetailOpensBesideItsListInAnExpandedWindowAndKeepsItsFocusAcrossClasses) {
    WideWindow app;
    // The cases differ in their tab and in how the detail is opened. Each open() switches to the
    // tab, opens one item and returns what that tab's host then holds as its detail, which the
    // loop requires to be non-null.
    const struct Case {
        const char* what;
        int tab;
        std::function<WindowOverlay*(WideWindow&)> open;
    } cases[] = {
        {"a ration", 1,
         [](WideWindow& a) {
             a.tab<RationsListPage>(1)->openRation(0);
             return static_cast<ListDetailHost*>(a.home()->arrangement(1))->detail();
         }},
        {"a recipe", 3,
         [](WideWindow& a) {
             auto* list = a.tab<RecipesListPage>(3);
             // The last recipe is taken by count, so the case does not depend on how many the
             // session lists. An empty list would give index -1; the fixture's own recipe prevents
             // that.
             list->openRecipe(int(list->recipes().size()) - 1);
             return static_cast<ListDetailHost*>(a.home()->arrangement(3))->detail();
         }},
        {"the product editor", 4,
         [](WideWindow& a) {
             // The fixture creates no product, so this case relies on the session already listing
             // one at row 0.
             a.tab<ProductsPage>(4)->editProduct(0);
             return static_cast<ListDetailHost*>(a.home()->arrangement(4))->detail();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.resize(expanded);
        // Opened from a control of the list, as a tap or Enter on a row does.
        app.tab<QWidget>(c.tab);
        // The opener is remembered and focused before the detail opens, since the end of the case
        // expects the focus to come back to this very button.
        QWidget* opener = app.home()->page(c.tab)->findChild<QToolButton*>();
        ASSERT_NE(opener, nullptr);
        opener->setFocus();
        WindowOverlay* detail = c.open(app);
        ASSERT_NE(detail, nullptr);
        QCoreApplication::processEvents();
        QWidget* list = app.home()->page(c.tab);
        auto* host = static_cast<ListDetailHost*>(app.home()->arrangement(c.tab));
        // Both shown, side by side, the list not covered: nothing is open over the window.
        EXPECT_TRUE(detail->isDocked());
        EXPECT_TRUE(detail->isVisible());
        EXPECT_TRUE(list->isVisible());
        EXPECT_TRUE(FullPageOverlay::openPages(&app.window).isEmpty());
        EXPECT_TRUE(ModalOverlay::openOverlays(&app.window).isEmpty());
        const QRect listArea = app.inWindow(list);
        const QRect detailArea = app.inWindow(detail);
        EXPECT_FALSE(listArea.intersects(detailArea));
        EXPECT_LT(listArea.right(), detailArea.left());
        EXPECT_TRUE(app.window.rect().contains(detailArea));
        EXPECT_TRUE(host->findChild<QWidget*>(QStringLiteral("detailPaneEmpty"))->isHidden());
        // Both on the bus.
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&app.window);
        EXPECT_TRUE(onTheBus(top, list));
        EXPECT_TRUE(onTheBus(top, detail));

        // The focus in the detail stays where it is while the window narrows and widens again.
        auto* focused = detail->findChildren<QAbstractButton*>().value(0);
        ASSERT_NE(focused, nullptr);
        focused->setFocus();
        // A disabled or hidden button would not take the focus and would make the comparisons in
        // the loop meaningless, so the test stops here in that case.
        ASSERT_EQ(QApplication::focusWidget(), focused) << focused->objectName().toStdString();
        // From expanded, the step to compact takes the detail out of its pane and the step from
        // medium to wide puts it back, so the focus has to survive a change in both directions.
        for (const QSize& size : {compact, medium, wide}) {
            SCOPED_TRACE(QStringLiteral("%1 wide").arg(size.width()).toStdString());
            app.resize(size);
            EXPECT_EQ(QApplication::focusWidget(), focused)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                : "none");
            EXPECT_TRUE(detail->isVisible());
            const bool beside = size.width() >= Theme::expandedFromWidth;
            EXPECT_EQ(detail->isDocked(), beside);
            if (!beside) {
                // Over the window, as a phone shows it, and the list beneath out of reach.
                EXPECT_EQ(WindowOverlay::openOf<WindowOverlay>(&app.window).value(0), detail);
                // A detail that is a ModalOverlay passes by its type; any other must be a full
                // page that covers the list.
                EXPECT_TRUE(FullPageOverlay::covers(list) || qobject_cast<ModalOverlay*>(detail));
            }
        }
        // Left by its back or close button, the pane says what to do and the focus goes back to
        // the list.
        detail->leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(host->detail(), nullptr);
        EXPECT_TRUE(host->findChild<QWidget*>(QStringLiteral("detailPaneEmpty"))->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), opener);
    }
}

TEST(WidthClasses, TabGoesFromTheRailThroughEachPaneInReadingOrder) {
    WideWindow app;
    app.resize(expanded);
    const struct Case {
        const char* what;
        // Gives the panes from left to right. The list's order is the expected reading order,
        // since a pane's place in it becomes its number. It is a function so that each case can
        // switch tabs just before it is walked.
        std::function<QList<QWidget*>()> panes;
    } cases[] = {
        {"a ration beside the list",
         [&] {
             auto* list = app.tab<RationsListPage>(1);
             list->openRation(0);
             // The list's rows made anew after the detail: they still come before it.
             list->rebuild();
             QCoreApplication::processEvents();
             return QList<QWidget*>{list, static_cast<ListDetailHost*>(app.home()->arrangement(1))->detail()};
         }},
        {"the day beside the search and the Buffer",
         [&] {
             app.tab<QWidget>(0);
             auto* plan = static_cast<PlanArrangement*>(app.home()->arrangement(0));
             return QList<QWidget*>{app.home()->page(0), plan->searchPane(), app.home()->page(2)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<QWidget*> regions = c.panes();
        // With the rail in front it becomes region 0 and the panes follow from 1, which makes the
        // expected order a plain count.
        regions.prepend(app.home()->tabBar());
        const auto regionOf = [&](const QWidget* widget) {
            for (int i = 0; i < regions.size(); ++i) {
                if (regions[i]->isAncestorOf(widget))
                    return i;
            }
            return -1;
        };
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
            app.home()->tabBar()->findChild<QToolButton*>(QStringLiteral("tab0"))->setFocus();
            QList<int> visited;
            // A fixed number of presses has to be enough for more than one full round; the
            // ASSERT_GT after the loop catches panes with so many stops that it is not.
            for (int press = 0; press < 150; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                forward ? Qt::NoModifier : Qt::ShiftModifier);
                const int region = regionOf(QApplication::focusWidget());
                ASSERT_GE(region, 0) << QApplication::focusWidget()->objectName().toStdString();
                // Several stops inside one region count once, so regions 0 0 1 1 1 2 are recorded
                // as 0 1 2.
                if (visited.isEmpty() || visited.last() != region)
                    visited.append(region);
            }
            // Round and round in reading order: the rail, then the panes left to right (backwards
            // the other way).
            const qsizetype count = regions.size();
            ASSERT_GT(visited.size(), count);
            // Backwards adds count - 1 in place of -1, because the remainder of a negative number
            // is not positive in C++. With three regions, forward goes from 2 to (2 + 1) % 3 = 0,
            // and backward from 0 to (0 + 2) % 3 = 2.
            for (qsizetype i = 1; i < visited.size(); ++i)
                EXPECT_EQ(visited[i], (visited[i - 1] + (forward ? 1 : count - 1)) % count) << i;
        }
    }
}

TEST(WidthClasses, AWideWindowShowsPagesAsDialogsOfTheirOwnWidth) {
    WideWindow app;
    for (const QSize& size : {compact, expanded, wide}) {
        SCOPED_TRACE(QStringLiteral("%1 wide").arg(size.width()).toStdString());
        app.resize(size);
        ProfileScreen* profile = ProfileScreen::open(&app.window, app.session);
        QCoreApplication::processEvents();
        const QRect dialog = profile->contentArea();
        if (size == compact) {
            EXPECT_EQ(dialog, app.window.rect());
        } else {
            EXPECT_EQ(dialog.width(), Theme::readableWidth);
            EXPECT_LE(std::abs(dialog.center().x() - app.window.rect().center().x()), 1);
            EXPECT_TRUE(app.window.rect().contains(dialog));
            // Its content is laid out in it, not over the whole window.
            const QWidget* header = profile->findChild<QWidget*>(QStringLiteral("profileHeader"));
            EXPECT_TRUE(dialog.contains(QRect(header->mapTo(profile, QPoint(0, 0)), header->size())));
        }
        profile->closeScreen();
        // A small dialog keeps its own width however wide the window.
        ProductEditor* editor = ProductEditor::open(&app.window, app.session, ProductStore::Table::Own,
                                                    makeEat(QString(), 100, 0, 0, 0, 0), {});
        QCoreApplication::processEvents();
        EXPECT_EQ(editor->card()->width(), ProductEditor::maximumWidth);
        editor->close();
        QCoreApplication::processEvents();
    }
}

TEST(WidthClasses, AMessageStandsAboveTheTabBarOrBesideTheRail) {
    for (const QSize& size : {compact, wide}) {
        SCOPED_TRACE(QStringLiteral("%1 wide").arg(size.width()).toStdString());
        WideWindow app;
        app.resize(size);
        showStatusMessage(&app.window, QStringLiteral("Сохранено 3 продуктов!"));
        QCoreApplication::processEvents();
        const QRect message = StatusMessages::of(&app.window)->geometry();
        const QRect tabs = app.inWindow(app.home()->tabBar());
        EXPECT_TRUE(app.window.rect().contains(message));
        // One check serves both layouts: the bar lies along the bottom at compact and down the
        // left side at wide, and the message may overlap neither.
        EXPECT_FALSE(message.intersects(tabs));
        if (size == wide) {
            EXPECT_LE(message.width(), Theme::readableWidth);
        }
    }
}

namespace {

// Finds a search that lies on top of the window. The last open page is the topmost, so a search
// with another page above it gives null, and so does the search pane docked beside the day, which
// is not an open page.
ProductSearchPage* searchOver(QWidget* window) {
    const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(window);
    return pages.isEmpty() ? nullptr : qobject_cast<ProductSearchPage*>(pages.last());
}

} // namespace

TEST(WidthClasses, AnExpandedDayAddsFromTheSearchBesideItWithTheDayInView) {
    WideWindow app;
    app.resize(expanded);
    auto* plan = static_cast<PlanArrangement*>(app.home()->arrangement(0));
    ProductSearchPage* search = plan->searchPane();
    ASSERT_NE(search, nullptr);
    QWidget* day = app.home()->page(0);
    QWidget* buffer = app.home()->page(2);
    ASSERT_NE(buffer, nullptr);
    // The day, the search and the Buffer side by side, none over another.
    for (const QWidget* pane : {static_cast<QWidget*>(search), buffer}) {
        EXPECT_TRUE(pane->isVisible());
        EXPECT_TRUE(app.window.rect().contains(app.inWindow(pane)));
        EXPECT_LT(app.inWindow(day).right(), app.inWindow(pane).left());
    }
    EXPECT_FALSE(app.inWindow(search).intersects(app.inWindow(buffer)));
    EXPECT_FALSE(search->findChild<QWidget*>(QStringLiteral("searchCloseButton"))->isVisible());
    // All three on the bus.
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&app.window);
    for (const QObject* pane :
         {static_cast<QObject*>(day), static_cast<QObject*>(search), static_cast<QObject*>(buffer)})
        EXPECT_TRUE(onTheBus(top, pane)) << pane->objectName().toStdString();

    // «Обед»'s add area: the search beside the day takes it, nothing opens over the day.
    MealGroupView* lunch = app.window.findChild<DayDiaryBody*>()->groupViews().at(2);
    QTest::mouseClick(lunch->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
    EXPECT_EQ(searchOver(&app.window), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), search->queryField());
    EXPECT_EQ(search->route().mealSlot, 2);
    typeText(search->queryField(), str("свёкла"));
    ASSERT_FALSE(search->results().isEmpty());
    const QString food = search->results().first().name;
    search->choose(0);
    const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&app.window);
    auto* add = open.isEmpty() ? nullptr : qobject_cast<QuickAddDialog*>(open.last());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    // Over the search, so that the day stays in view beside it.
    const QRect card = app.inWindow(add->card());
    EXPECT_GE(card.left(), app.inWindow(search).left());
    EXPECT_LE(card.right(), app.inWindow(search).right());
    QTest::mouseClick(add->saveButton(), Qt::LeftButton);
    const QList<Eat> rows = app.session.day.load().entries;
    EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(),
                            [&](const Eat& eat) { return eat.name == food && eat.clock == 2; }));
    // The search stays beside the day with its query, for the next food.
    EXPECT_TRUE(search->isVisible());
    EXPECT_EQ(search->queryField()->text(), str("свёкла"));

    // A product made meanwhile is found at once.
    app.session.stores.products.insertProducts(ProductStore::Table::Own,
                                               {Food{0, str("Свёкла печёная"), 1.5, 0.1, 9, 45}});
    // The query is still in the field and matches the new name. The result list may follow the
    // store after a delay, so the check is repeated until it holds or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QList<Food>& found = search->results();
        return std::any_of(found.cbegin(), found.cend(),
                           [](const Food& f) { return f.name == str("Свёкла печёная"); });
    }));

    // Another day shown: the next food goes there.
    app.window.findChild<DayDiaryBody*>()->nextDay();
    // The shown day was 19800, so the step forward must move the search's target to 19801 without
    // another click on an add area.
    EXPECT_EQ(search->route().owner, 19801);
}

TEST(WidthClasses, TheSearchAndTheBufferInUseGoOnWhereANarrowerWindowShowsThem) {
    WideWindow app;
    // A search over the phone's day goes on beside the day of an expanded window.
    app.resize(compact);
    MealGroupView* lunch = app.window.findChild<DayDiaryBody*>()->groupViews().at(2);
    QTest::mouseClick(lunch->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
    ProductSearchPage* over = searchOver(&app.window);
    ASSERT_NE(over, nullptr);
    typeText(over->queryField(), str("сыр"));
    app.resize(expanded);
    // The search is fetched anew from the arrangement after this resize, and from the window after
    // the next one, because the earlier pointer may no longer be the page in use.
    ProductSearchPage* beside = static_cast<PlanArrangement*>(app.home()->arrangement(0))->searchPane();
    QCoreApplication::processEvents();
    EXPECT_EQ(searchOver(&app.window), nullptr);
    EXPECT_EQ(beside->queryField()->text(), str("сыр"));
    EXPECT_EQ(beside->route().mealSlot, 2);
    EXPECT_EQ(QApplication::focusWidget(), beside->queryField());

    // And back over the day, the query and the focus with it.
    app.resize(compact);
    over = searchOver(&app.window);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->queryField()->text(), str("сыр"));
    EXPECT_EQ(over->route().mealSlot, 2);
    EXPECT_EQ(QApplication::focusWidget(), over->queryField());
    over->close();
    QCoreApplication::processEvents();

    // The Buffer in use beside the day: a narrower window shows its tab, the focus kept.
    app.resize(expanded);
    QWidget* buffer = app.home()->page(2);
    auto* control = buffer->findChildren<QAbstractButton*>().value(0);
    ASSERT_NE(control, nullptr);
    // Focus is the one sign given to the window that the Buffer is in use, and the narrower window
    // must then choose tab 2.
    control->setFocus();
    app.resize(medium);
    EXPECT_EQ(app.home()->currentTab(), 2);
    EXPECT_TRUE(buffer->isVisible());
    // The same button object must hold the focus, so the Buffer's page has to be moved into its
    // tab, not built again.
    EXPECT_EQ(QApplication::focusWidget(), control);
}

TEST(WidthClasses, ADetailGoingOverTheWindowStaysUnderWhatWasOpenedOverIt) {
    WideWindow app;
    app.resize(expanded);
    auto* list = app.tab<RecipesListPage>(3);
    list->openRecipe(int(list->recipes().size()) - 1);
    auto* detail =
        static_cast<RecipeDetailPage*>(static_cast<ListDetailHost*>(app.home()->arrangement(3))->detail());
    ASSERT_NE(detail, nullptr);
    // An ingredient to add: the search opens over the window, a dialog of its own width.
    QTest::mouseClick(detail->body()->groupViews().at(0)->findChild<QWidget*>(QStringLiteral("addArea")),
                      Qt::LeftButton);
    ProductSearchPage* search = searchOver(&app.window);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->route().mode, ListMode::Recipe);
    search->queryField()->setFocus();
    // Narrowed, the recipe covers the window beneath the search, which keeps the keyboard.
    app.resize(compact);
    EXPECT_FALSE(detail->isDocked());
    // The recipe became an overlay later than the search, yet it must be listed below it: the
    // order follows the stacking, not the time of joining.
    EXPECT_EQ(FullPageOverlay::openPages(&app.window), (QList<FullPageOverlay*>{detail, search}));
    EXPECT_EQ(QApplication::focusWidget(), search->queryField());
    QTest::keyClick(search->queryField(), Qt::Key_Tab);
    EXPECT_TRUE(search->isAncestorOf(QApplication::focusWidget()));
    // Closed, the search gives the recipe the keyboard.
    search->close();
    QCoreApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(detail->isAncestorOf(QApplication::focusWidget()));
    detail->back();
}
