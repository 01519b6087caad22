// The keys of the whole window, pressed where the user's keyboard is: the tabs, the day of «План»,
// the search and the adding of the tab shown, the list of keys; and nothing behind a dialog.

#include "DiaryWindow.h"
#include "core/app/DayArithmetic.h"
#include "ui/buffer/BufferAppBar.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/KeysDialog.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"
#include "ui/widgets/ItemRowsView.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The window with a meal in «Завтрак» and «Обед» and one ration.
struct KeysApp : DiaryWindow {
    // Holds the ration as the store returns it, so that tests can pass it to
    // RationDetailPage::open.
    TemplateName ration;

    KeysApp()
        : DiaryWindow({makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0),
                       makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)}) {
        ration.name = QStringLiteral("Будни");
        // Creating returns what loadRation looks the ration up by. The value read back replaces
        // the one built here, which had nothing but a name.
        ration = *session.stores.rations.loadRation(session.stores.rations.createRation(
            ration, {makeEat(QStringLiteral("Творог"), 150, 18, 5, 3, 121, 1)}));
        window.loadDay();
        QApplication::processEvents();
    }
    HomeScreen* home() const { return window.homeScreen(); }
    // The cast is unchecked: it relies on page 0 of the home screen being the PlanTabPage.
    DayDiaryBody* day() const { return static_cast<PlanTabPage*>(home()->page(0))->body(); }
    // The keys as the user presses them: to what has the keyboard.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Without a focused widget the key goes to the window itself. The events are processed
        // before returning, so a caller can check the outcome on its next line.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key, modifiers);
        QApplication::processEvents();
    }
    // The product search on screen (over the window, or the one kept beside the day).
    ProductSearchPage* search() const {
        // Hidden search pages are passed over, so a page that merely exists does not count as a
        // search on screen. The result is null when none is visible, and callers check that before
        // using it.
        for (ProductSearchPage* page : window.findChildren<ProductSearchPage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }
    // Puts away whatever a case left open over the window, so that the next case's keys are not
    // held back by it.
    void closeAll() {
        for (WindowOverlay* open : WindowOverlay::openOf<WindowOverlay>(&window))
            open->close();
        QApplication::processEvents();
    }
};

} // namespace

TEST(WindowShortcuts, CtrlAndADigitShowTheTabOfThatPlace) {
    KeysApp app;
    for (int tab = 0; tab < 5; ++tab) {
        SCOPED_TRACE(tab);
        // From the tab farthest from it.
        app.home()->showTab(tab < 2 ? 4 : 0);
        QApplication::processEvents();
        // The digit keys have consecutive codes, so tab 0 is reached by Ctrl+1 and tab 4 by
        // Ctrl+5. The tab shown before the key always differs from the one expected, so a key that
        // does nothing fails the check.
        app.press(Qt::Key(Qt::Key_1 + tab), Qt::ControlModifier);
        EXPECT_EQ(app.home()->currentTab(), tab);
    }
}

TEST(WindowShortcuts, TheDayKeysMoveTheDayOfPlanOnly) {
    KeysApp app;
    // Ctrl+Home is the one case whose result follows the clock. The others are at most one step
    // from the fixed day 19800.
    const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    const struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab;
        // The day number after the key. The last two rows expect 19800, the starting day, because
        // their tab is not «План» and the key must leave the day alone.
        std::int64_t expected;
    } cases[] = {
        {"Alt+→", Qt::Key_Right, Qt::AltModifier, 0, 19801},
        {"Alt+←", Qt::Key_Left, Qt::AltModifier, 0, 19799},
        {"Ctrl+PgDn", Qt::Key_PageDown, Qt::ControlModifier, 0, 19801},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, 0, 19799},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0, today},
        {"Alt+→ on «Рационы»", Qt::Key_Right, Qt::AltModifier, 1, 19800},
        {"Ctrl+Home on «Продукты»", Qt::Key_Home, Qt::ControlModifier, 4, 19800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from 19800. Otherwise the steps would add up: Alt+← after Alt+→
        // would end on 19800 and not on the expected 19799.
        app.session.day.show(19800);
        app.home()->showTab(c.tab);
        QApplication::processEvents();
        app.press(c.key, c.modifiers);
        EXPECT_EQ(app.session.day.number(), c.expected);
    }
}

TEST(WindowShortcuts, CtrlFSearchesInTheTabShownItsTextSelectedForANewOne) {
    KeysApp app;
    // «План»: the product search for a meal, its query with the keyboard.
    app.home()->showTab(0);
    QApplication::processEvents();
    app.press(Qt::Key_F, Qt::ControlModifier);
    ProductSearchPage* search = app.search();
    // An assertion that ends the test, since the next line dereferences the page.
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), search->queryField());
    app.closeAll();

    // «Продукты»: its filter, from the list.
    app.home()->showTab(4);
    QApplication::processEvents();
    auto* products = static_cast<ProductsPage*>(app.home()->page(4));
    // The filter gets a text first, so that there is something to select; typing then replaces the
    // old query. The focus is moved to the list so that only the key can bring it back to the
    // field.
    products->filterField()->setText(QStringLiteral("сыр"));
    products->list()->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), products->filterField());
    EXPECT_EQ(products->filterField()->selectedText(), QStringLiteral("сыр"));
}

TEST(WindowShortcuts, CtrlNAddsAFoodToTheMealSlotInUse) {
    KeysApp app;
    const struct Case {
        const char* what;
        // Puts the keyboard, and where needed the state of the meals, in place before Ctrl+N is
        // pressed.
        std::function<void(KeysApp&)> place;
        ListMode mode;
        // The slot the search must add to, counted from 0: «Завтрак» is 0 and «Обед» is 2.
        int mealSlot;
    } cases[] = {
        {"the keyboard in «Обед»",
         [](KeysApp& a) {
             // The meal at index 2 has an entry to focus because the KeysApp constructor puts
             // «Борщ» there.
             a.day()
                 ->groupViews()
                 .at(2)
                 ->findChild<QWidget*>(QStringLiteral("entryBody"))
                 ->setFocus(Qt::TabFocusReason);
         },
         ListMode::Day, 2},
        {"the keyboard in no meal", [](KeysApp& a) { a.home()->tabBar()->setFocus(Qt::TabFocusReason); },
         ListMode::Day, 0},
        {"«Завтрак» closed",
         [](KeysApp& a) {
             // With no meal focused the first open one is used: slot 0 is closed here, so 1 is
             // expected. The rebuild makes the page take up the changed state before the key
             // arrives.
             a.session.state.collapsedSlots[0] = true;
             a.day()->rebuild();
             QApplication::processEvents();
             a.home()->tabBar()->setFocus(Qt::TabFocusReason);
         },
         ListMode::Day, 1},
        {"a ration open, the keyboard in its «Перекус»",
         [](KeysApp& a) {
             // The ration's single food is in slot 1, so the first entryBody found belongs to that
             // meal. The search must then carry ListMode::Ration, although «План» is still the tab
             // underneath.
             RationDetailPage* page = RationDetailPage::open(&a.window, a.session, a.ration);
             QApplication::processEvents();
             page->findChild<QWidget*>(QStringLiteral("entryBody"))->setFocus(Qt::TabFocusReason);
         },
         ListMode::Ration, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All five meals are open again, so that the closed «Завтрак» of one case does not decide
        // the slot of the next.
        app.session.state.collapsedSlots = {false, false, false, false, false};
        app.home()->showTab(0);
        QApplication::processEvents();
        c.place(app);
        app.press(Qt::Key_N, Qt::ControlModifier);
        ProductSearchPage* search = app.search();
        ASSERT_NE(search, nullptr);
        EXPECT_EQ(search->route().mode, c.mode);
        EXPECT_EQ(search->route().mealSlot, c.mealSlot);
        // The query field has the keyboard at once, so the user can type the food's name without a
        // click.
        EXPECT_EQ(QApplication::focusWidget(), search->queryField());
        app.closeAll();
    }
}

TEST(WindowShortcuts, F1AndCtrlQuestionListTheKeysAndEscapeClosesTheList) {
    KeysApp app;
    app.window.resize(450, 800);
    QApplication::processEvents();
    const struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"F1", Qt::Key_F1, Qt::NoModifier},
        {"Ctrl+?", Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A known widget has the focus before the list opens; the last check of the loop expects
        // the focus to return to exactly this one after Escape.
        QWidget* before = app.day()->findChild<QWidget*>(QStringLiteral("nextDay"));
        before->setFocus(Qt::TabFocusReason);
        app.press(c.key, c.modifiers);
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&app.window);
        ASSERT_EQ(open.size(), 1);
        auto* list = qobject_cast<KeysDialog*>(open.first());
        ASSERT_NE(list, nullptr);
        QStringList said;
        for (QLabel* label : list->findChildren<QLabel*>(QStringLiteral("keysDescription"))) {
            // The accessible name joins the description and its keys after a colon, with
            // alternatives separated by commas, as in «Повторить: Ctrl+Shift+Z, Ctrl+Y». The lines
            // looked for below must match it to the letter.
            said.append(label->accessibleName());
            // On a phone's width a long one takes two lines, and its row grows for them.
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
            EXPECT_LE(label->geometry().right(), list->card()->width());
        }
        // A sample of the list, not the whole of it: further lines and another order do not fail
        // the test.
        for (const char* line :
             {"Поиск на вкладке: Ctrl+F", "Отменить: Ctrl+Z", "Повторить: Ctrl+Shift+Z, Ctrl+Y",
              "Предыдущий день: Alt+←, Ctrl+PgUp", "Удалить строку: Delete", "Выход: Ctrl+Q"})
            EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line;
        // Pressed again, the keys open no second list.
        app.press(c.key, c.modifiers);
        // This press goes to whatever has the focus while the dialog is open, so it shows that the
        // key is also handled from there without stacking another list.
        EXPECT_EQ(ModalOverlay::openOverlays(&app.window).size(), 1);
        app.press(Qt::Key_Escape);
        EXPECT_TRUE(ModalOverlay::openOverlays(&app.window).isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

TEST(WindowShortcuts, ThePageKeysWaitWhileADialogOrTheSideMenuHoldsTheWindow) {
    KeysApp app;
    const struct Holder {
        const char* what;
        // Opens what holds the window. The rename stands on top of a ration page, so in that case
        // two layers are open when the keys are pressed.
        std::function<void(KeysApp&)> open;
    } holders[] = {
        {"the list of keys", [](KeysApp& a) { KeysDialog::open(&a.window); }},
        {"a rename over a ration",
         [](KeysApp& a) { RationDetailPage::open(&a.window, a.session, a.ration)->rename(); }},
        {"the side menu",
         [](KeysApp& a) {
             a.home()->openSideMenu();
             // Gives the menu time to finish opening, so that the keys meet it fully open.
             QTest::qWait(300);
         }},
    };
    // Among them are keys for a tab, the day, adding, searching, renaming and the list of keys.
    // Had one acted, it would show in the tab, the day number, the open overlays or the search
    // compared below.
    const struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_2, Qt::ControlModifier}, {Qt::Key_Right, Qt::AltModifier},
                {Qt::Key_N, Qt::ControlModifier}, {Qt::Key_F, Qt::ControlModifier},
                {Qt::Key_E, Qt::ControlModifier}, {Qt::Key_F2, Qt::NoModifier},
                {Qt::Key_F1, Qt::NoModifier}};
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.what);
        app.home()->showTab(0);
        QApplication::processEvents();
        holder.open(app);
        QApplication::processEvents();
        // Taken before the keys and compared as a list afterwards, so an overlay that was closed
        // and replaced by another is noticed as well as an added one.
        const auto overlays = WindowOverlay::openOf<WindowOverlay>(&app.window);
        // Compared with its own earlier state and not with false, because a search page can also
        // be visible beside the day without being opened by a key.
        const bool searching = app.search() != nullptr;
        for (const Key& key : keys)
            app.press(key.key, key.modifiers);
        EXPECT_EQ(app.home()->currentTab(), 0);
        EXPECT_EQ(app.session.day.number(), 19800);
        EXPECT_EQ(WindowOverlay::openOf<WindowOverlay>(&app.window), overlays);
        EXPECT_EQ(app.search() != nullptr, searching);
        // The side menu is closed on its own and given time to go, so that the next holder is the
        // only thing over the window.
        if (app.home()->sideMenu()->isVisible()) {
            app.home()->sideMenu()->close();
            QTest::qWait(300);
        }
        app.closeAll();
    }
    // Closing the window is the one key that still acts.
    KeysDialog::open(&app.window);
    // This comes last because it closes the window that all the checks above need.
    app.press(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(app.window.isVisible());
}

TEST(WindowShortcuts, F2RenamesTheFocusedRationOrTheOneOpen) {
    KeysApp app;
    const struct Case {
        const char* what;
        std::function<void(KeysApp&)> place;
    } cases[] = {
        {"a focused row of «Рационы»",
         [](KeysApp& a) {
             a.home()->showTab(1);
             QApplication::processEvents();
             ItemRowsView* rows = static_cast<RationsListPage*>(a.home()->page(1))->rowsView();
             rows->setFocus(Qt::TabFocusReason);
             // Row 0 is the ration made by KeysApp, hence the name «Будни» expected in the dialog
             // for both cases. Focus alone is not relied on: the current row is set as well.
             rows->setCurrentIndex(rows->model()->index(0, 0));
         }},
        {"the ration open", [](KeysApp& a) { RationDetailPage::open(&a.window, a.session, a.ration); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.place(app);
        QApplication::processEvents();
        app.press(Qt::Key_F2);
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&app.window);
        // With the ration open, the count is still one: its page is not among the modal overlays,
        // only the rename dialog is.
        ASSERT_EQ(open.size(), 1);
        auto* rename = qobject_cast<NameDialog*>(open.first());
        ASSERT_NE(rename, nullptr);
        EXPECT_EQ(rename->text(), QStringLiteral("Будни"));
        app.closeAll();
    }
}

TEST(WindowShortcuts, TheMenusShowTheKeysBesideTheirItems) {
    KeysApp app;
    const struct Case {
        int tab;
        QString item;
        // The text expected beside the item. Ctrl+E appears for two tabs with different items,
        // since the tab shown decides what is exported.
        QString keys;
    } cases[] = {
        {0, QStringLiteral("День в Excel"), QStringLiteral("Ctrl+E")},
        {0, QStringLiteral("Печать…"), QStringLiteral("Ctrl+P")},
        {2, QStringLiteral("Буфер в Excel как План"), QStringLiteral("Ctrl+E")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        app.home()->showTab(c.tab);
        QApplication::processEvents();
        QMenu* menu = c.tab == 2 ? static_cast<BufferTabPage*>(app.home()->page(2))->appBar()->openMenu()
                                 : static_cast<PlanTabPage*>(app.home()->page(0))->appBar()->openMenu();
        ASSERT_NE(menu, nullptr);
        // Stays empty when no item has exactly the expected text, so a renamed or missing item
        // fails the comparison below.
        QString shown;
        for (QAction* action : menu->actions()) {
            if (action->text() == c.item)
                shown = action->property(MenuItems::keysProperty).toString();
        }
        EXPECT_EQ(shown, c.keys);
        // Closed before the next case, so that no popup is left open when the tab changes.
        menu->close();
        QApplication::processEvents();
    }
}
