// What a screen-reader or keyboard user meets on the list tabs: every row menu and the products'
// table switch are found in the accessibility tree while open, row menu buttons are named alike
// and open on Return, a full-window view hides the page behind it, popup menus light the item the
// arrow keys chose, and message bars are announced.

#include "DiaryWindow.h"
#include "ItemListTaps.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/shell/HomeScreen.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives a real window through its accessibility tree and through sent keys, then checks what the
// controls report and what a press leads to. The tests each build their own `ScreenReaderApp`,
// whose stores hold one ration and one recipe, and take interfaces from it with `accessibleOf` or
// `rowMenuButton`. Controls are pressed by `pressThroughTheBus` or a key, `openPopup` picks up the
// menu that results, and `reaches` walks down from the window to tell whether something is in the
// tree. Pages and menus change through events, so `processEvents` runs after a switch or a close
// and before the tree is read again. The enum values are the indices that `showTab` and `page`
// take.
enum Tab { RationsTab = 1, RecipesTab = 3, ProductsTab = 4 };

// The window with a ration and a recipe, and an own product.
struct ScreenReaderApp : DiaryWindow {
    // The ration as read back from the store, which is what `RationDetailPage::open` is given
    // later.
    TemplateName weekdays;

    ScreenReaderApp() {
        const QList<Eat> entries = {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0)};
        TemplateName ration;
        ration.name = QStringLiteral("Будни");
        // This text and the ratio below end up in the row's accessible name: "Будни, 1234 ккал,
        // баланс БЖУ в %: 30-20-50".
        ration.calo = QStringLiteral("1234");
        ration.ratio = QStringLiteral("30-20-50");
        weekdays = *session.stores.rations.loadRation(session.stores.rations.createRation(ration, entries));
        Name4 recipe;
        recipe.name = QStringLiteral("Окрошка");
        session.stores.recipes.createRecipe(recipe, entries);
    }
    // Switches the window to the tab as a side effect, so `list` and `rowMenuButton` do too.
    // Events run before the page is handed out, so that callers meet it already shown.
    QWidget* tab(int index) {
        window.homeScreen()->showTab(index);
        QApplication::processEvents();
        return window.homeScreen()->page(index);
    }
    // The cast is unchecked, so the index must be that of a tab whose page is an `ItemListPage`.
    // The tests use it for rations and recipes, and reach the products through `tab` and
    // `findChild`.
    ItemListPage* list(int index) { return static_cast<ItemListPage*>(tab(index)); }
    // The menu button of the list's first row, as a screen reader finds it.
    QAccessibleInterface* rowMenuButton(int index) {
        return accessibleItemPart(list(index), 0, ItemRowPart::End);
    }
};

QAccessibleInterface* accessibleOf(QObject* object) {
    // Qt keeps and owns the interface, so callers don't delete it. A null object gives a null
    // interface.
    return QAccessible::queryAccessibleInterface(object);
}

// Whether a screen reader walking down from `root` meets `target`.
bool reaches(QAccessibleInterface* root, const std::function<bool(QAccessibleInterface*)>& isTarget,
             int depth = 0) {
    // The root is depth 0, so interfaces down to depth 40 are tested and the walk turns back below
    // that, which ends it even if the tree loops. A null child counts as a miss.
    if (!root || depth > 40)
        return false;
    // Tested before the children, so the root itself can be the match.
    if (isTarget(root))
        return true;
    for (int i = 0; i < root->childCount(); ++i) {
        if (reaches(root->child(i), isTarget, depth + 1))
            return true;
    }
    return false;
}

// For targets that are objects of their own, such as widgets and menus. The target must not be
// null: an interface with no object answers null from `object()` and would match it.
bool reaches(QAccessibleInterface* root, const QObject* target) {
    return reaches(root, [target](QAccessibleInterface* face) { return face->object() == target; });
}

// For parts of a row, which are known by their interface. It compares pointers, so it relies on
// the tree handing out the same interface on each walk.
bool reaches(QAccessibleInterface* root, const QAccessibleInterface* target) {
    return reaches(root, [target](QAccessibleInterface* face) { return face == target; });
}

// Reads the names from the menu's accessible children and not from its actions, so an item the
// tree lacks is missing here too. A menu with no interface gives an empty list.
QStringList itemNames(QMenu* menu) {
    QStringList names;
    QAccessibleInterface* face = accessibleOf(menu);
    for (int i = 0; face && i < face->childCount(); ++i)
        names << face->child(i)->text(QAccessible::Name);
    return names;
}

// Needs neither focus nor pointer, so it can also press a control that is hidden behind another
// page. Both the interface and its action interface must exist.
void pressThroughTheBus(QAccessibleInterface* control) {
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void pressThroughTheBus(QWidget* control) {
    pressThroughTheBus(accessibleOf(control));
}

// Null when no popup is open, and also when the open popup is not a `QMenu`.
QMenu* openPopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TEST(ScreenReaderMenus, RowMenusAndTheTableSwitchAreInTheTreeWhileOpen) {
    ScreenReaderApp app;
    const struct {
        const char* what;
        std::function<void(ScreenReaderApp&)> open;
        // Items that must be among the menu's names; the menu may hold others.
        QStringList items;
    } cases[] = {
        {"ration row",
         [](ScreenReaderApp& a) { pressThroughTheBus(a.rowMenuButton(RationsTab)); },
         {QStringLiteral("Рацион в Excel"), QStringLiteral("Переименовать"), QStringLiteral("Удалить")}},
        {"recipe row",
         [](ScreenReaderApp& a) { pressThroughTheBus(a.rowMenuButton(RecipesTab)); },
         {QStringLiteral("Переименовать"), QStringLiteral("Создать копию"), QStringLiteral("Удалить")}},
        {"product row",
         [](ScreenReaderApp& a) {
             // This menu is opened from the keyboard: Return acts on the current row, so the first
             // row is made current before the key is sent.
             auto* list = a.tab(ProductsTab)->findChild<QListView*>(QStringLiteral("productList"));
             list->setFocus();
             list->setCurrentIndex(list->model()->index(0, 0));
             QTest::keyClick(list, Qt::Key_Return);
         },
         {QStringLiteral("Изменить"), QStringLiteral("Создать копию"), QStringLiteral("Удалить")}},
        {"table switch",
         [](ScreenReaderApp& a) {
             pressThroughTheBus(a.tab(ProductsTab)->findChild<QWidget*>(QStringLiteral("tableButton")));
         },
         {QStringLiteral("Мои"), QStringLiteral("Общие")}},
    };
    for (const auto& c : cases) {
        c.open(app);
        QMenu* menu = openPopup();
        ASSERT_NE(menu, nullptr) << c.what;
        // The search starts at the window and not at the menu, so a menu that has an interface but
        // hangs outside the window's tree fails here.
        EXPECT_TRUE(reaches(accessibleOf(&app.window), menu))
            << c.what << ": the open menu is not in the tree";
        const QStringList names = itemNames(menu);
        for (const QString& item : c.items)
            EXPECT_TRUE(names.contains(item)) << c.what << ": " << names.join(u'|').toStdString();
        menu->close();
        QApplication::processEvents();
        // `menu` is only compared by address in this walk, so the check holds even if closing has
        // deleted the menu.
        EXPECT_FALSE(reaches(accessibleOf(&app.window), menu))
            << c.what << ": a closed menu stays in the tree";
    }
}

TEST(ScreenReaderMenus, RowMenuButtonsAreNamedAlikeAndEnterPressesButtonsAndTabs) {
    ScreenReaderApp app;
    // Each control as a screen reader finds it, and how the keyboard gets to it: the widget that
    // then has the focus, with the part of it focused.
    const auto toolButton = [](QToolButton* button) {
        // Taking the focus is returned as a function, to be run later, once the window is active.
        // It gives null when the button did not get the focus.
        return std::pair<QAccessibleInterface*, std::function<QWidget*()>>{
            accessibleOf(button), [button]() -> QWidget* {
                button->setFocus(Qt::TabFocusReason);
                return button->hasFocus() ? button : nullptr;
            }};
    };
    // The button is a part of the rows view and not a widget, so the keyboard focus stays with the
    // view. The function therefore returns the view as the receiver of the key, and only if the
    // button's own state says it is focused.
    const auto rowMenu = [](ScreenReaderApp& a, int tab) {
        ItemRowsView* rows = a.list(tab)->rowsView();
        QAccessibleInterface* button = a.rowMenuButton(tab);
        return std::pair<QAccessibleInterface*, std::function<QWidget*()>>{
            button, [rows, button]() -> QWidget* {
                rows->focusPart(0, ItemRowPart::End);
                return rows->hasFocus() && button->state().focused ? rows : nullptr;
            }};
    };
    const struct {
        const char* what;
        std::function<std::pair<QAccessibleInterface*, std::function<QWidget*()>>(ScreenReaderApp&)> control;
        QString name;
        std::function<bool(ScreenReaderApp&)> pressed;
    } cases[] = {
        {"ration row menu", [&](ScreenReaderApp& a) { return rowMenu(a, RationsTab); },
         QStringLiteral("Меню: Будни"), [](ScreenReaderApp&) { return openPopup() != nullptr; }},
        {"recipe row menu", [&](ScreenReaderApp& a) { return rowMenu(a, RecipesTab); },
         QStringLiteral("Меню: Окрошка"), [](ScreenReaderApp&) { return openPopup() != nullptr; }},
        {"products table switch",
         [&](ScreenReaderApp& a) {
             return toolButton(a.tab(ProductsTab)->findChild<QToolButton*>(QStringLiteral("tableButton")));
         },
         QStringLiteral("Выбрать таблицу продуктов"),
         [](ScreenReaderApp&) { return openPopup() != nullptr; }},
        {"tab",
         [&](ScreenReaderApp& a) {
             // Starts from another tab, so that `currentTab() == 3` can only come from the Return.
             a.tab(0);
             return toolButton(a.window.findChild<QToolButton*>(QStringLiteral("tab3")));
         },
         QStringLiteral("Рецепты"),
         [](ScreenReaderApp& a) { return a.window.homeScreen()->currentTab() == 3; }},
    };
    for (const auto& c : cases) {
        const auto [face, focus] = c.control(app);
        ASSERT_NE(face, nullptr) << c.what;
        EXPECT_EQ(face->text(QAccessible::Name), c.name) << c.what;
        app.window.activateWindow();
        // A widget has the focus only while its window is active, and a popup closed in the case
        // before may have left it inactive.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window)) << c.what;
        QWidget* focused = focus();
        ASSERT_NE(focused, nullptr) << c.what << ": it did not take the focus";
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_TRUE(c.pressed(app)) << c.what << ": Return did not press it";
        // The tab case opens no menu. In the other cases the menu must go, or the next case would
        // find it and pass without its own press.
        if (QMenu* menu = openPopup())
            menu->close();
        QApplication::processEvents();
    }
}

TEST(ScreenReaderMenus, ARationRowMenuButtonShowsTheFocusRing) {
    ScreenReaderApp app;
    ItemRowsView* rows = app.list(RationsTab)->rowsView();
    app.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    // Measured once and used for both grabs, so the two images show the same area.
    const QRect button = rows->partRect(0, ItemRowPart::End);
    // The view has a focused part in both images, so the difference between them is which part
    // that is.
    rows->focusPart(0, ItemRowPart::Body);
    const QImage plain = rows->viewport()->grab(button).toImage();
    rows->focusPart(0, ItemRowPart::End);
    ASSERT_TRUE(rows->hasFocus());
    const QImage focused = rows->viewport()->grab(button).toImage();
    ASSERT_EQ(plain.size(), focused.size()) << "the ring takes no room of its own";
    // The ring's colour along the button's left edge.
    const QRgb ring = Theme::focusRing.rgb();
    // The mask drops the alpha byte and leaves the colour: 0xFF112233 becomes 0x112233. Half the
    // height keeps the sample away from the button's corners.
    EXPECT_EQ(focused.pixel(1, focused.height() / 2) & 0xFFFFFF, ring & 0xFFFFFF);
    EXPECT_NE(plain.pixel(1, plain.height() / 2) & 0xFFFFFF, ring & 0xFFFFFF);
}

TEST(ScreenReaderMenus, AnOpenRationHidesTheListBehindItAndHasAName) {
    ScreenReaderApp app;
    QWidget* rations = app.tab(RationsTab);
    MenuButton* listMenu = rations->findChild<AppBar*>()->menuButton();
    // This interface and the window's are taken before the ration opens and used again while it is
    // open and after it closes, as a screen reader holding on to them would do.
    QAccessibleInterface* rowBody = accessibleItemPart(app.list(RationsTab), 0, ItemRowPart::Body);
    ASSERT_NE(rowBody, nullptr);
    EXPECT_EQ(rowBody->text(QAccessible::Name), QStringLiteral("Будни, 1234 ккал, баланс БЖУ в %: 30-20-50"));
    // Shows that the row is in the tree to begin with; otherwise its absence later would prove
    // nothing.
    EXPECT_TRUE(reaches(accessibleOf(&app.window), rowBody));
    QAccessibleInterface* window = accessibleOf(&app.window);
    ASSERT_TRUE(reaches(window, listMenu));

    RationDetailPage* ration = RationDetailPage::open(rations, app.session, app.weekdays);
    QApplication::processEvents();
    EXPECT_EQ(accessibleOf(ration)->text(QAccessible::Name), QStringLiteral("Рацион питания: Будни"));
    EXPECT_TRUE(reaches(window, ration));
    EXPECT_FALSE(reaches(window, listMenu)) << "the list behind the ration is in the tree";
    EXPECT_FALSE(reaches(window, rowBody));
    EXPECT_TRUE(accessibleOf(listMenu)->state().invisible);
    EXPECT_TRUE(rowBody->state().invisible);
    // A screen reader may still hold an interface to a control that is now covered, so being out
    // of the tree is not enough: the press itself must do nothing.
    pressThroughTheBus(listMenu);
    EXPECT_EQ(openPopup(), nullptr) << "the list's menu opened over the ration";
    pressThroughTheBus(rowBody);
    // The one page counted is the ration opened above.
    EXPECT_EQ(FullPageOverlay::openPages(&app.window).size(), 1) << "a second ration opened";

    ration->close();
    QApplication::processEvents();
    EXPECT_TRUE(reaches(window, listMenu));
    EXPECT_TRUE(reaches(window, rowBody));
    EXPECT_FALSE(accessibleOf(listMenu)->state().invisible);
}

TEST(ScreenReaderMenus, TheItemTheArrowKeysChoseIsLit) {
    ScreenReaderApp app;
    auto* plan = static_cast<PlanTabPage*>(app.tab(0));
    QMenu* menu = plan->appBar()->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // Down past the header to an item that can be chosen.
    for (int i = 0; i < 3 || !(menu->activeAction() && menu->activeAction()->isEnabled()); ++i) {
        // The loop sends at least three Downs and goes on until the active item is enabled. With
        // no such item it stops here after twelve instead of running forever.
        ASSERT_LT(i, 12);
        QTest::keyClick(menu, Qt::Key_Down);
    }
    QAction* chosen = menu->activeAction();
    const QColor lit = Theme::highlight;
    int litRows = 0;
    for (QAction* action : menu->actions()) {
        auto* widgetAction = qobject_cast<QWidgetAction*>(action);
        QWidget* row = widgetAction ? widgetAction->defaultWidget() : nullptr;
        // Leaves out actions without a widget of their own, hidden rows and items that can't be
        // chosen.
        if (!row || !row->isVisible() || !action->isEnabled())
            continue;
        const QImage image = row->grab().toImage();
        // The pixel near the corner stands for the row's background. `QColor` made from a pixel
        // ignores alpha, so the comparison is with an opaque colour.
        const bool shownLit = QColor(image.pixel(2, 2)) == lit;
        EXPECT_EQ(shownLit, action == chosen) << action->text().toStdString();
        litRows += shownLit ? 1 : 0;
    }
    // Needed beside the check in the loop: if the chosen item's row had been skipped, or no row
    // examined at all, the loop alone would pass.
    EXPECT_EQ(litRows, 1);
    menu->close();
}

TEST(ScreenReaderMenus, MessageBarsAreNotificationsInTheTree) {
    ScreenReaderApp app;
    showStatusMessage(&app.window, QStringLiteral("Рацион сохранён"));
    // Fetched after the message is posted, and its accessible name must then be the text of that
    // message.
    StatusMessages* bar = StatusMessages::of(&app.window);
    QAccessibleInterface* face = accessibleOf(bar);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Notification);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Рацион сохранён"));
    EXPECT_TRUE(reaches(accessibleOf(&app.window), bar));
}

TEST(ScreenReaderMenus, ItemRowsAreListItemsHoldingTheirMenuButtonOrCheckBox) {
    ScreenReaderApp app;
    TemplateName other;
    other.name = QStringLiteral("Выходные");
    // Created before `list` switches to the tab and runs the events, so the page already has both
    // rows: "Будни" at 0 and "Выходные" at 1.
    app.session.stores.rations.createRation(other, {});
    ItemListPage* rations = app.list(RationsTab);
    QAccessibleInterface* list = accessibleOf(rations->rowsView());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Рационы питания"));
    ASSERT_EQ(list->childCount(), 2);
    QAccessibleInterface* row = list->child(1);
    EXPECT_EQ(row->role(), QAccessible::ListItem);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Выходные"));
    // Parent, index and position must lead back to the same row, since a screen reader may come to
    // it by any of the three.
    EXPECT_EQ(row->parent(), list);
    EXPECT_EQ(list->indexOfChild(row), 1);
    EXPECT_EQ(list->childAt(row->rect().center().x(), row->rect().center().y()), row);
    ASSERT_EQ(row->childCount(), 1);
    QAccessibleInterface* end = row->child(0);
    EXPECT_EQ(end->role(), QAccessible::ButtonMenu);
    EXPECT_EQ(end->text(QAccessible::Name), QStringLiteral("Меню: Выходные"));
    EXPECT_TRUE(row->rect().contains(end->rect()));

    // In selection mode the end of a row is its check box: checked while the row is flagged;
    // toggling it flags the row, pressing the row flags it too.
    rations->setSelectionMode(true);
    // `end` is the interface taken before the mode changed. Its role, name and state follow the
    // page's current mode, so it need not be fetched again.
    EXPECT_EQ(end->role(), QAccessible::CheckBox);
    EXPECT_EQ(end->text(QAccessible::Name), QStringLiteral("Выбрать: Выходные"));
    EXPECT_TRUE(end->state().checkable);
    EXPECT_FALSE(end->state().checked);
    ASSERT_TRUE(end->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    end->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(rations->isFlagged(1));
    EXPECT_TRUE(end->state().checked);
    // Row 1 is flagged already, and pressing row 0 adds to it. The result is {0, 1}, in row order
    // and not in the order of flagging.
    pressThroughTheBus(list->child(0));
    EXPECT_EQ(rations->flaggedRows(), (QList<int>{0, 1}));
    EXPECT_TRUE(FullPageOverlay::openPages(&app.window).isEmpty())
        << "pressed while selecting, a row opens nothing";
    rations->setSelectionMode(false);

    // The pointer resting on a row's menu button shows what it is, as on the bars' buttons.
    ItemRowsView* view = rations->rowsView();
    const QPoint on = view->partRect(1, ItemRowPart::End).center();
    // Sent straight to the viewport, so the test need not wait for the hover delay. `partRect` is
    // in viewport coordinates, hence the mapping through the viewport for the global position.
    QHelpEvent help(QEvent::ToolTip, on, view->viewport()->mapToGlobal(on));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Меню"));
    // The tooltip is shared by the whole application, so it is not left up for what runs next.
    QToolTip::hideText();

    // Rows out of sight are off screen.
    for (int i = 0; i < 40; ++i) {
        TemplateName more;
        // Padded to two digits, so that the order by text is the order by number: "Я 09" comes
        // before "Я 10".
        more.name = QStringLiteral("Я %1").arg(i, 2, 10, QLatin1Char('0'));
        app.session.stores.rations.createRation(more, {});
    }
    QApplication::processEvents();
    // Two rations and the 40 new ones make rows 0 to 41, the last being "Я 39". The count is
    // asserted first because `child(41)` is dereferenced below.
    ASSERT_EQ(list->childCount(), 42);
    EXPECT_FALSE(list->child(0)->state().offscreen);
    EXPECT_TRUE(list->child(41)->state().offscreen);
    // A row that is off screen still answers with its name.
    EXPECT_EQ(list->child(41)->text(QAccessible::Name), QStringLiteral("Я 39"));
}
