// Where the keyboard is as a keyboard user works: the focus stays on the control after the list it
// is in was built anew (another day, a group opened, an entry marked, saved or deleted), and Tab
// walks each screen in the order it shows, stopping only at controls that are named and do
// something.

#include "DiaryWindow.h"
#include "TypeText.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/FocusChain.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/nutrition/EntryRowsView.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/shell/BottomTabBar.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"
#include "ui/shell/TabArrangement.h"
#include "ui/state/AppSession.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The rebuild cases run at both of these sizes; the walk through the screens and the test of the
// tabs also use a width of 720 between them.
const QSize narrowWindow(450, 800);
const QSize expandedWindow(1024, 768);

// The window on a day of three meals, «Обед» of two entries, every slot but «Полдник» open.
struct FocusApp : DiaryWindow {
    // The last argument of each entry is its meal slot: Кефир is in 0, Курица in 1, Борщ and Суп
    // in 2, Чай in 3. The tests count on this, for instance when they delete the only entry of
    // slot 0 or expect a third one in slot 2.
    explicit FocusApp(const QSize& size)
        : DiaryWindow({makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0),
                       makeEat(QStringLiteral("Курица"), 150, 20, 5, 0, 150, 1),
                       makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2),
                       makeEat(QStringLiteral("Суп"), 250, 2, 2, 5, 45, 2),
                       makeEat(QStringLiteral("Чай"), 200, 0, 0, 0, 1, 3)}) {
        // Set before the day is loaded and rebuilt, so the groups the tests start from already
        // have slot 3 closed.
        session.state.collapsedSlots[3] = true;
        window.resize(size);
        window.loadDay();
        day()->rebuild();
        QApplication::processEvents();
    }
    // Looked up at each call instead of being kept, as are the groups below, so a test that has
    // just caused a rebuild gets the present widgets and not pointers to the old ones.
    DayDiaryBody* day() const { return window.findChild<DayDiaryBody*>(); }
    MealGroupView* group(int slot) const { return day()->groupViews().at(slot); }
    // The control of the day named `name` for a screen reader.
    QWidget* control(const QString& name) const {
        // Hidden widgets are passed over, so a control in a closed meal, or one put away by a
        // rebuild, is not taken for the one on the screen. The first match wins, and null means
        // nothing visible has that name.
        for (QWidget* widget : day()->findChildren<QWidget*>()) {
            if (widget->isVisible() && widget->accessibleName() == name)
                return widget;
        }
        return nullptr;
    }
    // The key goes to whatever has the focus at that moment, as from a real keyboard, or to the
    // window if nothing has it. Events are then processed, so that work the key has queued is done
    // before the caller looks at the result.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus() ? focus() : &window, key, modifiers);
        QApplication::processEvents();
    }
    // A missing control is recorded as a failure and returned as null, because a fatal ASSERT
    // cannot be used in a function that returns a value. Callers that cannot go on without the
    // control assert on the result themselves.
    QWidget* at(const QString& name) {
        QWidget* widget = control(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        if (widget)
            widget->setFocus(Qt::TabFocusReason);
        return widget;
    }
    // The first overlay in the list, or null when none is open, so it serves both to reach a
    // dialog and to check that all are closed. A dialog opened on top of another is not found
    // here; the case that edits an entry takes the last overlay for that.
    ModalOverlay* dialog() const {
        return ModalOverlay::openOverlays(const_cast<MainWindow*>(&window)).value(0);
    }
};

// The name a screen reader would get. A widget without one is given as class and object name, such
// as "QPushButton#yesButton", so the '#' marks a nameless control; the walk through the screens
// tests for exactly that sign.
QString nameOf(const QWidget* widget) {
    if (!widget)
        return QStringLiteral("(nothing)");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    const QString name = face ? face->text(QAccessible::Name) : QString();
    return name.isEmpty()
               ? QString::fromLatin1(widget->metaObject()->className()) + u'#' + widget->objectName()
               : name;
}

} // namespace

// Each case gets a window of its own at each size, so no case depends on what another has changed.
// Controls are compared by accessible name and not by pointer, since a rebuild may put a new
// widget in the place of the old one.
TEST(KeyboardFocus, TheFocusStaysWhereTheUserIsThroughEveryRebuild) {
    const struct Case {
        const char* what;
        // Puts the focus on a control and does what rebuilds the list; returns the name of the
        // control that has the focus then.
        QString start;
        // A failed ASSERT in one of these leaves only the lambda; the checks of the focus after it
        // still run.
        std::function<void(FocusApp&)> act;
        // May differ from the starting name although the user has not moved: opening a meal turns
        // «Развернуть» into «Свернуть», and a new weight turns «150 г.» into «180 г.».
        QString focusAfter;
    } cases[] = {
        {"Enter on the next day, twice", QStringLiteral("Следующий день"),
         [](FocusApp& a) {
             // The second Enter goes to whatever has the focus after the first, so the day is two
             // further on only if the focus stayed on the button through the first rebuild.
             const std::int64_t day = a.session.day.number();
             a.press(Qt::Key_Return);
             EXPECT_EQ(nameOf(a.focus()).toStdString(),
                       QString(QStringLiteral("Следующий день")).toStdString());
             a.press(Qt::Key_Return);
             EXPECT_EQ(a.session.day.number(), day + 2);
         },
         QStringLiteral("Следующий день")},
        {"Enter on a closed meal", QStringLiteral("Развернуть «Полдник»"),
         [](FocusApp& a) { a.press(Qt::Key_Return); }, QStringLiteral("Свернуть «Полдник»")},
        {"Space on a check box in selection mode", QStringLiteral("Выбрать Курица"),
         [](FocusApp& a) {
             a.press(Qt::Key_Space);
             EXPECT_TRUE(a.session.state.entrySelectMode());
             // The box is looked up again after the key, so it is the one now in the list that
             // must be checked.
             EXPECT_EQ(a.group(1)->findChild<QCheckBox*>(QStringLiteral("entryCheck"))->isChecked(), true);
         },
         QStringLiteral("Выбрать Курица")},
        {"an entry edited and saved", QStringLiteral("Курица, 150 г."),
         [](FocusApp& a) {
             a.press(Qt::Key_Return);
             auto* edit = qobject_cast<EntryEditDialog*>(a.dialog());
             ASSERT_NE(edit, nullptr);
             edit->findChild<QWidget*>(QStringLiteral("value1"))->setFocus(Qt::TabFocusReason);
             a.press(Qt::Key_Return);
             // The value dialog opens over the edit dialog, so it is the last overlay, while the
             // edit dialog is still the first and its pointer stays in use below.
             ASSERT_NE(qobject_cast<ValueDialog*>(ModalOverlay::openOverlays(&a.window).last()), nullptr);
             // Selects the old number, so that the typed 180 replaces it and is not added to its
             // digits.
             QTest::keyClick(a.focus(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(a.focus(), QStringLiteral("180"));
             a.press(Qt::Key_Return);
             edit->saveButton()->setFocus(Qt::TabFocusReason);
             a.press(Qt::Key_Return);
             // No overlay may be left, neither the value dialog nor the edit dialog: the focus can
             // return to the day only when both are gone.
             EXPECT_EQ(a.dialog(), nullptr);
         },
         QStringLiteral("Курица, 180 г.")},
        {"an entry deleted: the next row of its meal", QStringLiteral("Удалить Борщ"),
         [](FocusApp& a) {
             // Enter on the delete mark only asks; the entry goes when "yes" is clicked. Борщ and
             // Суп share slot 2, so with Борщ gone the focus belongs on the same mark of Суп, the
             // row that takes its place.
             a.press(Qt::Key_Return);
             ASSERT_NE(a.dialog(), nullptr);
             a.dialog()->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
             QApplication::processEvents();
         },
         QStringLiteral("Удалить Суп")},
        {"the last entry of a meal deleted: the meal's own control", QStringLiteral("Удалить Кефир"),
         [](FocusApp& a) {
             // Кефир is the only entry of slot 0, so no row is left to take the focus and it falls
             // to the control that adds to that meal.
             a.press(Qt::Key_Return);
             ASSERT_NE(a.dialog(), nullptr);
             a.dialog()->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
             QApplication::processEvents();
         },
         QStringLiteral("Добавить в «Завтрак»")},
    };
    for (const QSize& size : {narrowWindow, expandedWindow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide")
                             .arg(QString::fromUtf8(c.what))
                             .arg(size.width())
                             .toStdString());
            FocusApp app(size);
            // The check boxes are wanted only by the cases that start on one. The mode is set, and
            // events processed, before the control is looked up, or at() would search the list as
            // it was without them.
            if (c.start.startsWith(QStringLiteral("Выбрать")))
                app.session.state.setEntrySelectMode(true);
            QApplication::processEvents();
            ASSERT_NE(app.at(c.start), nullptr);
            c.act(app);
            EXPECT_EQ(nameOf(app.focus()).toStdString(), QString(c.focusAfter).toStdString());
            // The name alone could still match a widget that is no longer on the screen, so the
            // focus must also be on a visible one.
            EXPECT_TRUE(app.focus() && app.focus()->isVisible());
        }
    }
}

// Qt puts a newly made widget at the end of the window's focus chain. Without care for the order,
// the contents of a meal opened later would be reached after everything else on the screen, so the
// walk starts from the meal just opened.
TEST(KeyboardFocus, ARebuiltMealKeepsItsPlaceInTheTabOrder) {
    FocusApp app(narrowWindow);
    app.at(QStringLiteral("Развернуть «Полдник»"));
    app.press(Qt::Key_Return);
    // On from the opened meal to its own add mark and entry, then to the next meal.
    for (const QString& next : {QStringLiteral("Добавить в «Полдник»"), QStringLiteral("Чай, 200 г."),
                                QStringLiteral("Удалить Чай")}) {
        app.press(Qt::Key_Tab);
        EXPECT_EQ(nameOf(app.focus()).toStdString(), QString(next).toStdString());
    }
    // Shift+Tab reaches a Qt widget as Backtab with Shift held. One step back from the delete mark
    // must land on the entry it belongs to, so the chain is right in both directions.
    app.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(nameOf(app.focus()).toStdString(), QString(QStringLiteral("Чай, 200 г.")).toStdString());
}

// The focus passes through a full page and a dialog on top of it before it comes back, and the
// save adds a row to the meal, so the add mark has to get it after a rebuild as well.
TEST(KeyboardFocus, AFoodAddedFromAMealGivesTheFocusBackToItsAddMark) {
    FocusApp app(narrowWindow);
    app.at(QStringLiteral("Добавить в «Обед»"));
    app.press(Qt::Key_Return);
    auto* search = qobject_cast<ProductSearchPage*>(FullPageOverlay::openPages(&app.window).value(0));
    ASSERT_NE(search, nullptr);
    typeText(search->queryField(), QStringLiteral("молоко"));
    // Fatal, because the next step chooses the first result and needs one to be there.
    ASSERT_FALSE(search->results().isEmpty());
    search->choose(0);
    auto* quickAdd = qobject_cast<QuickAddDialog*>(app.dialog());
    ASSERT_NE(quickAdd, nullptr);
    quickAdd->saveButton()->click();
    QApplication::processEvents();
    // Slot 2 began with Борщ and Суп; the third body shows that the save went through before the
    // focus is judged.
    EXPECT_EQ(app.group(2)->findChildren<QWidget*>(QStringLiteral("entryBody")).size(), 3);
    EXPECT_EQ(nameOf(app.focus()).toStdString(), QString(QStringLiteral("Добавить в «Обед»")).toStdString());
}

// The list view itself holds the focus here and the current row says which product the keyboard is
// on, so both are checked.
TEST(KeyboardFocus, ADeletedProductLeavesTheKeyboardOnTheNextOne) {
    FocusApp app(narrowWindow);
    app.window.homeScreen()->showTab(4);
    auto* products = static_cast<ProductsPage*>(app.window.homeScreen()->page(4));
    QApplication::processEvents();
    QAbstractItemView* list = products->list();
    // Makes sure that the product at index 2 read below exists, and that rows are left after one
    // is deleted.
    ASSERT_GT(list->model()->rowCount(), 3);
    // Remembered by name because the rows shift: with row 1 deleted, the product of row 2 moves up
    // to row 1, and the current row must be on it wherever it now stands.
    const QString third = products->products().at(2).name;
    list->setFocus(Qt::TabFocusReason);
    list->setCurrentIndex(list->model()->index(1, 0));
    products->deleteProduct(1);
    ASSERT_NE(app.dialog(), nullptr);
    app.dialog()->findChild<QPushButton*>(QStringLiteral("yesButton"))->click();
    QApplication::processEvents();
    EXPECT_EQ(app.focus(), list);
    EXPECT_EQ(products->products().at(list->currentIndex().row()).name, third);
}

namespace {

// Where a control stands on the screen, its list scrolled to the top: Tab follows the screen,
// not how far the list happens to be scrolled.
QPoint unscrolled(const QWidget* widget, const QWidget* window) {
    // Climbs to the nearest scroll area whose content holds the widget, and adds the widget's
    // place in the content to the viewport's place in the window. With the viewport at y 100, a
    // control 900 down the content and the list scrolled by 300, a plain mapping gives 700 and
    // this gives 1000. A widget that belongs to an area but not to its content does not count as
    // scrolled, and the climb goes on.
    for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        const auto* area = qobject_cast<const QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            return widget->mapTo(area->widget(), QPoint(0, 0)) +
                   area->viewport()->mapTo(window, QPoint(0, 0));
    }
    return widget->mapTo(window, QPoint(0, 0));
}

// Whether a screen reader is told what the control does: something to press, check, open or
// type into, a list, or a page tab.
bool doesSomething(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return false;
    // These roles are enough by themselves, as the user types, picks or moves about in them. They
    // are settled before the scroll range is asked for, so a list short enough to fit is still a
    // fair stop.
    switch (face->role()) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
        return true;
    default:
        break;
    }
    // Any other scroll area is worth a stop only if the arrow keys can move it, that is, if its
    // content is taller than its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        return area->verticalScrollBar()->maximum() > 0;
    const QStringList actions =
        face->actionInterface() ? face->actionInterface()->actionNames() : QStringList();
    // For the rest, one action to press, toggle or open a menu is enough; a control that offers
    // none of them is a stop where nothing can be done.
    return actions.contains(QAccessibleActionInterface::pressAction()) ||
           actions.contains(QAccessibleActionInterface::toggleAction()) ||
           actions.contains(QAccessibleActionInterface::showMenuAction());
}

// Walks the Tab chain from `start` round to where it began; the stops in the order met.
QList<QWidget*> walkTab(QWidget* start) {
    start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> stops{start};
    // The limit ends a walk that gets caught among other controls and never returns to the start;
    // the repeated stops then show up in the checks of order.
    for (int i = 0; i < 200; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == start)
            break;
        stops.append(now);
    }
    return stops;
}

} // namespace

// Every stop of the walk must have a name and do something. The order is judged by coordinates in
// the window and only inside the regions a screen names; they are listed in the turn in which Tab
// should enter them.
TEST(KeyboardFocus, TabWalksEveryScreenInItsOrderThroughNamedControlsThatDoSomething) {
    const struct Screen {
        const char* what;
        // Shows the screen; returns its first control and the regions Tab goes through in turn.
        std::function<std::pair<QWidget*, QList<QWidget*>>(FocusApp&)> show;
    } screens[] = {
        {"«План»",
         [](FocusApp& a) {
             a.window.homeScreen()->showTab(0);
             return std::pair{a.window.findChild<QWidget*>(QStringLiteral("sideMenuButton")),
                              a.window.homeScreen()->arrangement(0)->panes()};
         }},
        {"«План» selecting",
         [](FocusApp& a) {
             // Set before the tab is shown, so the walk meets the day with its selection controls
             // in place.
             a.session.state.setEntrySelectMode(true);
             a.window.homeScreen()->showTab(0);
             return std::pair{a.window.findChild<QWidget*>(QStringLiteral("sideMenuButton")),
                              a.window.homeScreen()->arrangement(0)->panes()};
         }},
        {"«Обмен»",
         [](FocusApp& a) {
             // With an empty buffer the page would have no row for Tab to pass through.
             a.session.buffer.setEntries({makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0)});
             a.window.homeScreen()->showTab(2);
             QWidget* page = a.window.homeScreen()->page(2);
             return std::pair{page->findChild<QWidget*>(QStringLiteral("sideMenuButton")),
                              QList<QWidget*>{page}};
         }},
        {"«Продукты»",
         [](FocusApp& a) {
             a.window.homeScreen()->showTab(4);
             QWidget* page = a.window.homeScreen()->page(4);
             return std::pair{page->findChild<QWidget*>(QStringLiteral("tableButton")),
                              QList<QWidget*>{page}};
         }},
        {"the side menu",
         [](FocusApp& a) {
             a.window.homeScreen()->openSideMenu();
             SideMenu* menu = a.window.homeScreen()->sideMenu();
             return std::pair{menu->findChild<QWidget*>(QStringLiteral("profileItem")),
                              QList<QWidget*>{menu}};
         }},
        {"the profile",
         [](FocusApp& a) {
             ProfileScreen* profile = ProfileScreen::open(&a.window, a.session);
             return std::pair{profile->findChild<QWidget*>(QStringLiteral("closeButton")),
                              QList<QWidget*>{profile}};
         }},
        {"a ration",
         [](FocusApp& a) {
             // Stored and then loaded by what createRation returns, so the page opens on the
             // ration as the store has it and not on the bare header filled in here.
             TemplateName ration;
             ration.name = QStringLiteral("Будни");
             ration = *a.session.stores.rations.loadRation(a.session.stores.rations.createRation(
                 ration, {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0)}));
             RationDetailPage* page = RationDetailPage::open(&a.window, a.session, ration);
             QApplication::processEvents();
             return std::pair{page->findChild<QWidget*>(QStringLiteral("backButton")), QList<QWidget*>{page}};
         }},
        {"the quick add dialog",
         [](FocusApp& a) {
             QuickAddDialog* dialog =
                 QuickAddDialog::open(&a.window, a.session, {ListMode::Day, a.session.day.number(), 2, {}},
                                      makeEat(QStringLiteral("Молоко"), 100, 3, 3, 5, 60));
             QApplication::processEvents();
             // No control is named as the first one, so it is the first visible child that accepts
             // Tab. If there is none, value(0) gives null and the check after the screen is shown
             // reports it.
             QList<QWidget*> stops = dialog->findChildren<QWidget*>();
             stops.removeIf(
                 [](const QWidget* w) { return !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus); });
             return std::pair{stops.value(0), QList<QWidget*>{dialog}};
         }},
    };
    for (const QSize& size : {narrowWindow, QSize(720, 800), expandedWindow}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(QStringLiteral("%1 at %2 wide")
                             .arg(QString::fromUtf8(screen.what))
                             .arg(size.width())
                             .toStdString());
            FocusApp app(size);
            auto [start, regions] = screen.show(app);
            QApplication::processEvents();
            // Places are compared below, so the menu has to stand still before the walk begins.
            if (app.window.homeScreen()->sideMenu()->isOpen())
                QTest::qWait(250); // it slides in
            ASSERT_NE(start, nullptr);
            const QList<QWidget*> stops = walkTab(start);
            ASSERT_GT(stops.size(), 1);
            // No region has been entered yet. The first stop inside one is therefore always taken
            // as an entry, and its place is not compared with the still unset last one.
            int region = -1;
            QPoint last;
            for (QWidget* stop : stops) {
                SCOPED_TRACE(nameOf(stop).toStdString());
                EXPECT_FALSE(nameOf(stop).contains(u'#')) << "a stop without a name";
                EXPECT_TRUE(doesSomething(stop)) << "a stop that does nothing";
                // Within a region top to bottom, a line left to right; the regions (the rail or the
                // tab bar aside) in the order given.
                qsizetype in = -1;
                // The search does not end at the first match, so where regions overlap the later
                // one in the list counts.
                for (qsizetype i = 0; i < regions.size(); ++i) {
                    if (regions[i] == stop || regions[i]->isAncestorOf(stop))
                        in = i;
                }
                // A stop outside the regions has had its name and its use checked; it leaves the
                // region and the last place as they were, so the next stop is compared with the
                // one before it.
                if (in < 0)
                    continue;
                const QPoint place = unscrolled(stop, &app.window);
                if (in == region) {
                    // Controls of one line may differ in height, so a small step up is allowed
                    // when moving right. After a stop at (16, 100), one at (16, 104) is below and
                    // one at (200, 90) is beside it on the line, but one at (10, 102) is neither
                    // and fails.
                    const bool below = place.y() >= last.y() + 4;
                    const bool besideOnTheLine = std::abs(place.y() - last.y()) < 24 && place.x() > last.x();
                    EXPECT_TRUE(below || besideOnTheLine) << "stands at " << place.x() << "," << place.y()
                                                          << " after " << last.x() << "," << last.y();
                } else {
                    // Only a later region may follow, so going back to one already left is a
                    // failure, while a region without any stop may be skipped.
                    EXPECT_GT(in, region) << "a region met out of turn";
                }
                // Moved on even after a failed check, so one control out of place is not held
                // against all those that follow.
                region = static_cast<int>(in);
                last = place;
            }
        }
    }
}

// The bar is tested from three sides that have to agree after each step: the page shown, the
// keyboard focus and what a screen reader is told.
TEST(KeyboardFocus, TheTabsAreATabListWithTheShownTabSelectedAndTheArrowsGoFromTabToTab) {
    for (const QSize& size : {narrowWindow, QSize(720, 800)}) {
        SCOPED_TRACE(size.width());
        FocusApp app(size);
        BottomTabBar* bar = app.window.homeScreen()->tabBar();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(bar);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::PageTabList);
        ASSERT_EQ(list->childCount(), BottomTabBar::tabCount);
        // Gathers all the tabs marked as selected and not just the first, so that two at once, or
        // none, fail the comparison with a list of one. Each call also checks the role, name and
        // parent of every tab again, so these must hold after each change too.
        const auto selected = [&] {
            QList<int> on;
            for (int i = 0; i < list->childCount(); ++i) {
                QAccessibleInterface* tab = list->child(i);
                EXPECT_EQ(tab->role(), QAccessible::PageTab);
                EXPECT_EQ(tab->text(QAccessible::Name), BottomTabBar::label(i));
                EXPECT_EQ(tab->parent(), list);
                if (tab->state().selected)
                    on.append(i);
            }
            return on;
        };
        EXPECT_EQ(selected(), QList<int>{0});

        // One stop of Tab, the shown tab; the arrows (down the rail too), Home and End go round
        // the tabs and show each one's page.
        QWidget* first = bar->findChild<QWidget*>(QStringLiteral("tab0"));
        first->setFocus(Qt::TabFocusReason);
        // Each step starts where the one before it ended. From tab 0 the keys lead to 1, 2 and 4;
        // Right then goes past the end to 0, Left goes back past the start to 4, and Up gives 3.
        // Home gives 0, and a last Left wraps to 4 again.
        const struct {
            Qt::Key key;
            int tab;
        } steps[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, 4},  {Qt::Key_Right, 0},
                     {Qt::Key_Left, 4},  {Qt::Key_Up, 3},   {Qt::Key_Home, 0}, {Qt::Key_Left, 4}};
        for (const auto& step : steps) {
            app.press(step.key);
            EXPECT_EQ(app.window.homeScreen()->currentTab(), step.tab) << "key " << step.key;
            // The focus has to move along with the shown tab, or the next arrow would go to a tab
            // that is no longer the current one.
            EXPECT_EQ(app.focus(), bar->findChild<QWidget*>(QStringLiteral("tab%1").arg(step.tab)));
            EXPECT_EQ(selected(), QList<int>{step.tab});
            EXPECT_TRUE(app.window.homeScreen()->page(step.tab)->isVisible());
        }
        // Only the shown tab is a stop of Tab, so a keyboard user passes the bar in one step and
        // does not have to go through all the tabs.
        QList<QWidget*> stopsInBar = FocusChain::stops(bar);
        EXPECT_EQ(stopsInBar, QList<QWidget*>{app.focus()});
        // Pressed by a screen reader, a tab shows its page.
        list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The keys left the bar on tab 4, so tab 1 can only come from the action itself.
        EXPECT_EQ(app.window.homeScreen()->currentTab(), 1);
        EXPECT_EQ(selected(), QList<int>{1});
    }
}
