/*
 * Checks that the main window can be worked by keyboard while something lies over it: dialogs,
 * full pages and the side menu. Each test opens an overlay by click, key or direct call, sends
 * keys to whatever has the focus, and then asks which overlay is on top and where the focus is.
 * Together they cover keeping the focus inside, closing one layer per Escape, returning the focus
 * to the opener, and what Enter does. Widgets are mostly found by object name, so the tests depend
 * on those names.
 */
#include "DiaryWindow.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/NoteField.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/profile/ProfileNumberDialog.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The program's window, active, on a day with two entries, in the full view (the note field shows).
struct OverlayApp : DiaryWindow {
    // The tests click or focus an existing entry in group 0, so the day must have one there.
    OverlayApp()
        : DiaryWindow({makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0),
                       makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)}) {}

    // The overlay on top: dialogs open over pages, pages over the side menu.
    QWidget* topOverlay() const {
        // The overlay lookups take a non-const window; nothing in the window is changed here.
        auto* w = const_cast<MainWindow*>(&window);
        if (!ModalOverlay::openOverlays(w).isEmpty())
            return ModalOverlay::openOverlays(w).last();
        if (!FullPageOverlay::openPages(w).isEmpty())
            return FullPageOverlay::openPages(w).last();
        // The side menu object exists while closed too, so it counts as an overlay only when it
        // says it is open. Null therefore means that nothing covers the window.
        SideMenu* menu = window.homeScreen()->sideMenu();
        return menu->isOpen() ? menu : nullptr;
    }
    QWidget* tab(int index) const { return window.findChild<QWidget*>(QStringLiteral("tab%1").arg(index)); }
    NoteField* note() const { return window.findChild<NoteField*>(); }
    QWidget* find(const char* name) const { return window.findChild<QWidget*>(QString::fromLatin1(name)); }
    // Looked up on every call, so a group view replaced by a rebuild is not used through an old
    // pointer. `slot` must be a valid index, since at() does not accept others.
    MealGroupView* group(int slot) const { return window.findChild<DayDiaryBody*>()->groupViews().at(slot); }

    // A key as the user presses it: it goes to whatever has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // With no focused widget the key goes to the window itself, so a lost focus ends in a
        // failed expectation and not in a null target.
        QWidget* target = focus() ? focus() : &window;
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }
};

// The outer widget counts as inside itself, which isAncestorOf() alone would deny. A null on
// either side gives false, so a lost focus counts as having left the overlay.
bool inside(const QWidget* outer, const QWidget* widget) {
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

// Walks the whole focus chain forwards and backwards with Tab, typing into what has the focus:
// the focus never leaves `overlay`, and nothing behind it receives a key.
void walkAndType(OverlayApp& app, QWidget* overlay, const char* what) {
    for (const bool forward : {true, false}) {
        // Thirty steps go round the chain and past its end if the overlay has fewer stops than
        // that, so the wrap from last to first is tested, and with Backtab the one from first to
        // last.
        for (int i = 0; i < 30; ++i) {
            app.press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
            // A fatal assertion in a helper leaves only the helper: the calling test still presses
            // Escape and goes on to the next overlay.
            ASSERT_TRUE(inside(overlay, app.focus()))
                << what << ": the focus went to "
                << (app.focus() ? qPrintable(app.focus()->objectName()) : "none");
        }
    }
    // Keys sent straight at controls behind the overlay do not reach them either.
    QTest::keyClicks(app.note(), QStringLiteral("zz"));
    // Space clicks a focused tool button, and a menu opened that way would be a popup, which is
    // what activePopupWidget() below would report.
    QTest::keyClick(app.window.findChild<QToolButton*>(QStringLiteral("menuButton")), Qt::Key_Space);
    EXPECT_TRUE(app.note()->text().isEmpty()) << what;
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << what << ": the day menu opened behind";
}

} // namespace

TEST(OverlayKeyboard, TabAndKeysStayInsideEveryOverlay) {
    OverlayApp app;
    // Each row opens one overlay and returns it. The list lookups use value(0), which gives null
    // for an empty list where an index would be out of range, so a failed opening is reported by
    // name.
    const struct {
        const char* what;
        std::function<QWidget*(OverlayApp&)> open;
    } overlays[] = {
        {"product search",
         [](OverlayApp& a) -> QWidget* {
             QTest::mouseClick(a.group(2)->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
             return FullPageOverlay::openPages(&a.window).value(0);
         }},
        {"entry edit dialog",
         [](OverlayApp& a) -> QWidget* {
             QTest::mouseClick(a.group(0)->findChild<QWidget*>(QStringLiteral("entryBody")), Qt::LeftButton);
             return ModalOverlay::openOverlays(&a.window).value(0);
         }},
        {"delete confirmation",
         [](OverlayApp& a) -> QWidget* {
             QTest::mouseClick(a.group(0)->findChild<QWidget*>(QStringLiteral("entryEnd")), Qt::LeftButton);
             return ModalOverlay::openOverlays(&a.window).value(0);
         }},
        {"weight dialog",
         [](OverlayApp& a) -> QWidget* {
             QTest::mouseClick(a.find("weightBox"), Qt::LeftButton);
             return ModalOverlay::openOverlays(&a.window).value(0);
         }},
        {"profile", [](OverlayApp& a) -> QWidget* { return ProfileScreen::open(&a.window, a.session); }},
        {"side menu",
         [](OverlayApp& a) -> QWidget* {
             a.window.homeScreen()->openSideMenu();
             return a.window.homeScreen()->sideMenu();
         }},
    };
    // All rows share one window, so each overlay must be closed again before the next one opens;
    // that is why the loop checks for an empty top after Escape.
    for (const auto& o : overlays) {
        // Starts every row with the focus behind the overlay, so opening it has to move the focus
        // inside.
        app.tab(0)->setFocus();
        QWidget* overlay = o.open(app);
        ASSERT_NE(overlay, nullptr) << o.what;
        walkAndType(app, overlay, o.what);
        app.press(Qt::Key_Escape);
        EXPECT_EQ(app.topOverlay(), nullptr) << o.what << ": Escape closes it";
        QTest::qWait(250); // the side menu slides out
    }
}

TEST(OverlayKeyboard, EscapeClosesTheTopmostAndTheFocusGoesBackBelow) {
    OverlayApp app;
    // The Entry Edit Dialog, then the Value Dialog over it, all by keyboard.
    QWidget* entry = app.group(0)->findChild<QWidget*>(QStringLiteral("entryBody"));
    // The focus is set by hand, but the opening itself goes through the keys: Space on the entry,
    // then Return on the weight cell.
    entry->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Space);
    auto* edit = qobject_cast<EntryEditDialog*>(app.topOverlay());
    ASSERT_NE(edit, nullptr);
    QWidget* weightCell = edit->findChild<QWidget*>(QStringLiteral("value1"));
    weightCell->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Return);
    auto* value = qobject_cast<ValueDialog*>(app.topOverlay());
    ASSERT_NE(value, nullptr);
    app.press(Qt::Key_Escape);
    // Compared with the pointer taken earlier: one Escape closes only the Value Dialog and leaves
    // the same Entry Edit Dialog underneath.
    EXPECT_EQ(app.topOverlay(), edit);
    EXPECT_TRUE(inside(edit, app.focus())) << "the focus is back in the Entry Edit Dialog";

    // Enter in the value dialog applies; the focus comes back to the rebuilt weight cell.
    app.press(Qt::Key_Return);
    value = qobject_cast<ValueDialog*>(app.topOverlay());
    ASSERT_NE(value, nullptr);
    // Ctrl+A selects the old weight of 200, so the typed 250 replaces it wherever the cursor
    // stood.
    QTest::keyClick(app.focus(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(app.focus(), QStringLiteral("250"));
    app.press(Qt::Key_Return);
    EXPECT_EQ(app.topOverlay(), edit);
    EXPECT_DOUBLE_EQ(edit->entry().weight, 250);
    ASSERT_NE(app.focus(), nullptr);
    // Checked by name because applying the value rebuilds the cell, so `weightCell` must not be
    // used any more.
    EXPECT_EQ(app.focus()->objectName(), QStringLiteral("value1"));
    app.press(Qt::Key_Escape);
    EXPECT_EQ(app.topOverlay(), nullptr);
    // Only the first tab is ruled out as the place where the focus lands; the exact widget is left
    // open.
    EXPECT_NE(app.focus(), app.tab(0));

    // The profile and one of its field dialogs: two Escapes close both.
    ProfileScreen::open(&app.window, app.session);
    QWidget* editAge = app.find("editAge");
    editAge->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Space);
    ASSERT_NE(qobject_cast<ProfileNumberDialog*>(app.topOverlay()), nullptr);
    app.press(Qt::Key_Escape);
    ASSERT_NE(qobject_cast<ProfileScreen*>(app.topOverlay()), nullptr);
    // The button is looked up again by name, so the check holds even if the profile made a new
    // one.
    EXPECT_EQ(app.focus(), app.find("editAge"));
    app.press(Qt::Key_Escape);
    EXPECT_EQ(app.topOverlay(), nullptr);
    EXPECT_NE(app.focus(), app.tab(0));
}

TEST(OverlayKeyboard, TheFocusReturnsToTheControlThatOpenedTheOverlay) {
    OverlayApp app;
    auto* menuButton = app.window.findChild<QToolButton*>(QStringLiteral("sideMenuButton"));
    menuButton->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Space);
    SideMenu* menu = app.window.homeScreen()->sideMenu();
    ASSERT_TRUE(menu->isOpen());
    EXPECT_EQ(app.focus(), menu->findChild<QWidget*>(QStringLiteral("profileItem")))
        << "the side menu starts on its first item";
    app.press(Qt::Key_Escape);
    // The menu reports itself closed at once, without waiting for it to slide out.
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(app.focus(), menuButton);

    QWidget* weightBox = app.find("weightBox");
    weightBox->setFocus(Qt::TabFocusReason);
    app.press(Qt::Key_Return);
    ASSERT_NE(app.topOverlay(), nullptr);
    app.press(Qt::Key_Escape);
    // Found by name again instead of through `weightBox`, so a box rebuilt on closing would pass
    // too.
    EXPECT_EQ(app.focus(), app.find("weightBox"));
}

TEST(OverlayKeyboard, EnterRunsTheDefaultButtonOrTheFocusedOne) {
    OverlayApp app;
    // Counts how often the confirmed action ran: 0 after the first dialog and exactly 1 after the
    // second.
    int runs = 0;
    // A deletion cannot be undone: the default button is «Нет».
    ConfirmDialog::confirm(&app.window, QStringLiteral("Удалить?"), [&] { ++runs; });
    app.press(Qt::Key_Return);
    EXPECT_EQ(runs, 0) << "Enter as the dialog opens changes nothing";
    EXPECT_EQ(app.topOverlay(), nullptr);

    ConfirmDialog* dialog = ConfirmDialog::confirm(&app.window, QStringLiteral("Удалить?"), [&] { ++runs; });
    dialog->findChild<QPushButton*>(QStringLiteral("yesButton"))->setFocus(Qt::TabFocusReason);
    // Key_Enter is the keypad key and Key_Return the main one; the first dialog used Return, so
    // both keys are covered.
    app.press(Qt::Key_Enter);
    EXPECT_EQ(runs, 1) << "Enter on «Да» runs the action";
    EXPECT_EQ(app.topOverlay(), nullptr);
}

TEST(OverlayKeyboard, SearchResultsAreReachedAndChosenByKeyboard) {
    OverlayApp app;
    QTest::mouseClick(app.group(2)->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
    auto* page = qobject_cast<ProductSearchPage*>(app.topOverlay());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(app.focus(), static_cast<QWidget*>(page->queryField()));
    // Nothing has been typed yet: the page must offer results for an empty query, or there would
    // be no row to move to.
    ASSERT_FALSE(page->results().isEmpty());
    const QString first = page->results().first().name;

    app.press(Qt::Key_Down);
    auto* list = page->findChild<QListView*>(QStringLiteral("searchResults"));
    EXPECT_EQ(app.focus(), list);
    // Down from the query must select the first row as well as focus the list, because Return
    // below acts on the current row.
    EXPECT_EQ(list->currentIndex().row(), 0);
    app.press(Qt::Key_Up);
    EXPECT_EQ(app.focus(), static_cast<QWidget*>(page->queryField()))
        << "Up on the first result goes back to the query";
    app.press(Qt::Key_Down);
    app.press(Qt::Key_Return);
    auto* quickAdd = qobject_cast<EntryDialog*>(app.topOverlay());
    ASSERT_NE(quickAdd, nullptr) << "Enter on a result opens it";
    // Compared with the name read before any key was pressed, which shows that the row opened is
    // the first one.
    EXPECT_EQ(quickAdd->entry().name, first);
    app.press(Qt::Key_Escape);
}
