// The list tabs and the full-window views of rations, recipes, products and statistics, as a
// keyboard and a screen-reader user meet them: the focus stays in front, Escape closes, every
// control and menu item has a Russian name.

#include "DiaryWindow.h"
#include "ui/catalogue/ProductEditor.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/rations/RationDaysDialog.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/recipes/CookedWeightDialog.h"
#include "ui/recipes/DescriptionDialog.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shopping/ShoppingPage.h"
#include "ui/state/AppSession.h"
#include "ui/stats/StatisticsPage.h"
#include "ui/widgets/ItemListPage.h"
#include "ui/widgets/ItemRowsView.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// One pair of foods serves the ration, the recipe and the Buffer, so that none of the views opened
// below starts out empty.
const QList<Eat> twoFoods() {
    return {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0),
            makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)};
}

// The window, with a ration, a recipe and the Buffer ready to be opened.
struct KeyboardApp : DiaryWindow {
    TemplateName ration;
    Name4 recipe;

    KeyboardApp() {
        const QList<Eat> entries = twoFoods();
        ration.name = QStringLiteral("Будни");
        ration = *session.stores.rations.loadRation(session.stores.rations.createRation(ration, entries));
        recipe.name = QStringLiteral("Окрошка");
        recipe = *session.stores.recipes.loadRecipe(session.stores.recipes.createRecipe(recipe, entries));
        session.buffer.setEntries(entries);
    }

    // The key goes to the widget that has the focus at that moment, as a real one would, so
    // repeated Tab presses walk along the focus chain. With no focus at all the window receives
    // it.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focus() ? focus() : &window, static_cast<Qt::Key>(key), modifiers);
    }
    // A modal dialog lies above any full-window page, so the dialogs are asked first and the last
    // opened one wins. With neither open, value(0) on the empty list gives null.
    QWidget* top() {
        if (!ModalOverlay::openOverlays(&window).isEmpty())
            return ModalOverlay::openOverlays(&window).last();
        return FullPageOverlay::openPages(&window).value(0);
    }
};

// A name made only of spaces is trimmed to nothing, so it counts as missing, just like a widget
// without an accessible interface.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The outer widget counts as inside itself, since a view may hold the focus on its own. A null
// widget is never inside, so losing the focus altogether fails the check as well.
bool isInside(const QWidget* outer, const QWidget* widget) {
    return outer && widget && (outer == widget || outer->isAncestorOf(widget));
}

// Every control in `area` that takes the keyboard focus tells a screen reader what it is.
void expectNamedControls(QWidget* area, const char* what) {
    for (QWidget* control : area->findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show if the area did, so only controls
        // hidden within the area are left out. Controls that take the focus by click alone are
        // skipped too, because Tab cannot reach them.
        if (!control->isVisibleTo(area) || !(control->focusPolicy() & Qt::TabFocus) || !control->isEnabled())
            continue;
        EXPECT_FALSE(accessibleName(control).isEmpty())
            << what << ": " << qPrintable(control->metaObject()->className()) << " "
            << qPrintable(control->objectName()) << " in "
            << qPrintable(control->parentWidget()->metaObject()->className()) << " has no name";
    }
}

// Every item of `menu` has its text, also for a screen reader.
void expectNamedItems(QMenu* menu, const char* what) {
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        const bool named =
            !action->text().trimmed().isEmpty() || (action->property("accessibleName").isValid() &&
                                                    !action->property("accessibleName").toString().isEmpty());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        bool namedInTree = false;
        for (int i = 0; face && i < face->childCount(); ++i) {
            QAccessibleInterface* item = face->child(i);
            if (item && item->object() == action && !item->text(QAccessible::Name).trimmed().isEmpty())
                namedInTree = true;
        }
        EXPECT_TRUE(named || namedInTree) << what << ": a menu item without a name";
    }
}

// Every item of every menu button's menu in `area` (bars and rows) has its text.
void expectNamedMenuItems(QWidget* area, const char* what) {
    for (MenuButton* button : area->findChildren<MenuButton*>()) {
        if (!button->isVisibleTo(area) || !button->hasBuilder())
            continue;
        // The bars' menu buttons are «Меню», a row's «Меню: » and the row's name; any other
        // (the products' table switch) says what it chooses.
        const QString name = accessibleName(button);
        if (button->objectName() == u"menuButton" || button->objectName() == u"scopeButton")
            EXPECT_EQ(name, QStringLiteral("Меню")) << what;
        else if (button->objectName().endsWith(u"MenuButton"))
            EXPECT_TRUE(name.startsWith(QStringLiteral("Меню: "))) << what << ": " << name.toStdString();
        else
            EXPECT_FALSE(name.isEmpty()) << what;
        QMenu* menu = button->openMenu();
        ASSERT_NE(menu, nullptr) << what;
        expectNamedItems(menu, what);
        menu->close();
    }
    // The menu buttons the item lists draw in their rows, pressed as a screen reader presses them.
    for (ItemRowsView* rows : area->findChildren<ItemRowsView*>()) {
        if (!rows->isVisibleTo(area))
            continue;
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(rows);
        for (int row = 0; row < list->childCount(); ++row) {
            QAccessibleInterface* button = list->child(row)->child(0);
            ASSERT_NE(button, nullptr) << what;
            EXPECT_EQ(button->role(), QAccessible::ButtonMenu) << what;
            EXPECT_TRUE(button->text(QAccessible::Name).startsWith(QStringLiteral("Меню: "))) << what;
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << what << ": row " << row << " opened no menu";
            expectNamedItems(menu, what);
            menu->close();
        }
    }
}

} // namespace

TEST(ScreensKeyboard, ListTabsNameTheirControlsAndMenuItems) {
    KeyboardApp app;
    const char* tabs[] = {"«Рационы»", "«Обмен»", "«Рецепты»", "«Продукты»"};
    // Page 0 is left out, so the labels are shifted by one: page 1 uses tabs[0] and page 4 uses
    // tabs[3].
    for (int index = 1; index <= 4; ++index) {
        app.window.homeScreen()->showTab(index);
        QWidget* page = app.window.homeScreen()->page(index);
        ASSERT_NE(page, nullptr) << tabs[index - 1];
        expectNamedControls(page, tabs[index - 1]);
        expectNamedMenuItems(page, tabs[index - 1]);
    }
}

TEST(ScreensKeyboard, FullWindowViewsAndDialogsHoldTheFocusAndCloseOnEscape) {
    KeyboardApp app;
    const struct {
        const char* what;
        std::function<QWidget*(KeyboardApp&)> open;
    } overlays[] = {
        {"ration detail",
         [](KeyboardApp& a) -> QWidget* { return RationDetailPage::open(&a.window, a.session, a.ration); }},
        {"recipe detail",
         [](KeyboardApp& a) -> QWidget* { return RecipeDetailPage::open(&a.window, a.session, a.recipe); }},
        {"statistics", [](KeyboardApp& a) -> QWidget* { return StatisticsPage::open(&a.window, a.session); }},
        {"shopping list",
         [](KeyboardApp& a) -> QWidget* { return ShoppingPage::open(&a.window, a.session); }},
        {"ration on several days",
         [](KeyboardApp& a) -> QWidget* {
             return RationDaysDialog::open(&a.window, a.session, a.ration.id, a.ration.name);
         }},
        {"cooked weight",
         [](KeyboardApp& a) -> QWidget* {
             return CookedWeightDialog::open(&a.window, a.recipe.weight, [](double) {});
         }},
        {"description",
         [](KeyboardApp& a) -> QWidget* {
             return DescriptionDialog::open(&a.window, a.recipe.desc, [](const QString&) {});
         }},
        {"product editor",
         [](KeyboardApp& a) -> QWidget* {
             return ProductEditor::open(&a.window, a.session, ProductStore::Table::Own,
                                        makeEat(QStringLiteral("Творог"), 100, 18, 5, 3, 121), {});
         }},
        {"name dialog",
         [](KeyboardApp& a) -> QWidget* {
             return WorkbookExport::ask(&a.window, QStringLiteral("Экспорт день в Excel"),
                                        QStringLiteral("Наименование Excel файла без расширения:"),
                                        QStringLiteral("plan-1"), WorkbookExport::Layout::Plan,
                                        a.session.buffer.entries());
         }},
    };
    for (const auto& o : overlays) {
        app.window.homeScreen()->showTab(0);
        // A closed popup menu may leave the window inactive for a moment.
        app.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window)) << o.what;
        QWidget* overlay = o.open(app);
        ASSERT_NE(overlay, nullptr) << o.what;
        QApplication::processEvents();
        EXPECT_EQ(app.top(), overlay) << o.what;
        expectNamedControls(overlay, o.what);
        expectNamedMenuItems(overlay, o.what);
        for (const bool forward : {true, false}) {
            for (int i = 0; i < 25; ++i) {
                app.press(forward ? Qt::Key_Tab : Qt::Key_Backtab,
                          forward ? Qt::NoModifier : Qt::ShiftModifier);
                ASSERT_TRUE(isInside(overlay, app.focus()))
                    << o.what << ": the focus went to "
                    << (app.focus() ? qPrintable(app.focus()->objectName()) : "none");
            }
        }
        app.press(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(ModalOverlay::openOverlays(&app.window).isEmpty()) << o.what << ": Escape closes it";
        EXPECT_TRUE(FullPageOverlay::openPages(&app.window).isEmpty()) << o.what << ": Escape closes it";
    }
}

TEST(ScreensKeyboard, ItemListsAreWalkedPartByPartAndPressedFromTheKeyboard) {
    KeyboardApp app;
    TemplateName second;
    second.name = QStringLiteral("Выходные");
    app.session.stores.rations.createRation(second, twoFoods());
    app.window.homeScreen()->showTab(1);
    auto* page = static_cast<ItemListPage*>(app.window.homeScreen()->page(1));
    ItemRowsView* rows = page->rowsView();
    app.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    ASSERT_EQ(rows->model()->rowCount(), 2);
    const auto at = [rows](int row, ItemRowPart part) {
        return rows->hasFocus() && rows->focusedRow() == row && rows->focusedPart() == part;
    };

    // Tab goes from each row's body to its menu button and on, Shift+Tab back; the arrows move
    // between the rows and between a row's two parts.
    rows->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(at(0, ItemRowPart::Body));
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
        ItemRowPart part;
    } steps[] = {
        {Qt::Key_Tab, Qt::NoModifier, 0, ItemRowPart::End},
        {Qt::Key_Tab, Qt::NoModifier, 1, ItemRowPart::Body},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0, ItemRowPart::End},
        {Qt::Key_Down, Qt::NoModifier, 1, ItemRowPart::End},
        {Qt::Key_Left, Qt::NoModifier, 1, ItemRowPart::Body},
        {Qt::Key_Up, Qt::NoModifier, 0, ItemRowPart::Body},
        {Qt::Key_Right, Qt::NoModifier, 0, ItemRowPart::End},
    };
    for (const auto& step : steps) {
        QTest::keyClick(rows, step.key, step.modifiers);
        EXPECT_TRUE(at(step.row, step.part)) << "after key " << step.key << " at row " << rows->focusedRow();
    }

    // Space on the menu button opens the row's menu; Return on a body opens the ration, and the
    // focus comes back to it when the ration closes.
    QTest::keyClick(rows, Qt::Key_Space);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->actions().size() > 3);
    menu->close();
    QApplication::processEvents();
    // A closed popup menu may leave the window inactive for a moment.
    app.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    rows->focusPart(1, ItemRowPart::Body);
    QTest::keyClick(rows, Qt::Key_Return);
    ASSERT_EQ(FullPageOverlay::openPages(&app.window).size(), 1);
    QApplication::processEvents();
    app.press(Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(FullPageOverlay::openPages(&app.window).isEmpty());
    EXPECT_TRUE(at(1, ItemRowPart::Body)) << "the focus went back to the row";

    // In selection mode Space on a check box flags its row and unflags it again.
    page->setSelectionMode(true);
    rows->focusPart(1, ItemRowPart::End);
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_EQ(page->flaggedRows(), QList<int>{1});
    QTest::keyClick(rows, Qt::Key_Space);
    EXPECT_TRUE(page->flaggedRows().isEmpty());

    // Past the last part the focus leaves the list, and comes back into it at its end.
    QTest::keyClick(rows, Qt::Key_Tab);
    EXPECT_FALSE(rows->hasFocus());
    ASSERT_NE(app.focus(), nullptr);
    app.press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(at(1, ItemRowPart::End));
    page->setSelectionMode(false);
}
