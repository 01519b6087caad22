/*
 * Checks what assistive technology is told about the window: roles, names, descriptions and press
 * actions of its controls, menus, profile buttons and dialogs. Each test builds its own window
 * over a diary with one entry, reaches the widgets through their object names or accessors, and
 * asks Qt for their accessible interfaces. Expected texts are compared as exact Russian strings,
 * so rewording a label or renaming an object breaks these tests. Whatever a test opens, it closes
 * again before it ends.
 */
#include "DiaryWindow.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/BufferCounter.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/profile/ProfileScreen.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenu>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The one entry stands in slot 2, which gives the tests a row with its body, delete mark and
// weight to look at. find() searches the whole window unless `in` narrows it, and returns null for
// an unknown name.
struct AccessibleApp : DiaryWindow {
    AccessibleApp() : DiaryWindow({makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 2)}) {}
    QWidget* find(const QString& name, QWidget* in = nullptr) const {
        return (in ? in : const_cast<MainWindow*>(&window))->findChild<QWidget*>(name);
    }
};

// Qt keeps the returned interface in its own cache, so callers must not delete it. It can be null
// for an object that has none.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

TEST(Accessibility, TappableControlsAreButtonsOrLinksWithAPressAction) {
    AccessibleApp app;
    // Index 2 is the slot of the entry made above; the row's widgets are looked up inside this
    // group.
    MealGroupView* lunch = app.window.findChild<DayDiaryBody*>()->groupViews().at(2);
    app.window.homeScreen()->openSideMenu();
    SideMenu* menu = app.window.homeScreen()->sideMenu();
    const struct {
        const char* what;
        QWidget* widget;
        QAccessible::Role role;
    } controls[] = {
        {"slot header", lunch->findChild<QWidget*>(QStringLiteral("headerToggle")), QAccessible::Button},
        {"add mark", lunch->findChild<QWidget*>(QStringLiteral("addArea")), QAccessible::Button},
        {"entry row", lunch->findChild<QWidget*>(QStringLiteral("entryBody")), QAccessible::Button},
        {"delete mark", lunch->findChild<QWidget*>(QStringLiteral("entryEnd")), QAccessible::Button},
        {"weight", app.find(QStringLiteral("weightBox")), QAccessible::Button},
        {"buffer counter", app.find(QStringLiteral("bufferCounter")), QAccessible::Button},
        {"mail link", menu->findChild<QWidget*>(QStringLiteral("contactLink1")), QAccessible::Link},
        {"policy link", menu->findChild<QWidget*>(QStringLiteral("policyLink")), QAccessible::Link},
    };
    for (const auto& c : controls) {
        // The null checks are ASSERTs because the following lines dereference the pointer, while a
        // wrong role or name is an EXPECT and lets the other controls be checked as well. `what`
        // tells which one failed.
        ASSERT_NE(c.widget, nullptr) << c.what;
        QAccessibleInterface* face = accessible(c.widget);
        ASSERT_NE(face, nullptr) << c.what;
        EXPECT_EQ(face->role(), c.role) << c.what;
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty()) << c.what;
        ASSERT_NE(face->actionInterface(), nullptr) << c.what;
        EXPECT_TRUE(
            face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << c.what;
    }
    menu->close();
    // Runs the event loop for 250 ms, so that work the closing menu has left there can finish
    // before the add mark is pressed.
    QTest::qWait(250);

    // The press action does what a tap does: here the add mark opens the product search.
    accessible(lunch->findChild<QWidget*>(QStringLiteral("addArea")))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // Exactly one page proves that the press did something and did it once. It has to be an
    // ASSERT, as last() must not be called on an empty list.
    ASSERT_EQ(FullPageOverlay::openPages(&app.window).size(), 1);
    FullPageOverlay::openPages(&app.window).last()->close();
}

TEST(Accessibility, MenuButtonsAreCalledMenuAndTheDayMenuIsInTheTree) {
    AccessibleApp app;
    // The cast is unchecked: it relies on the plan tab being page 0 of the home screen.
    auto* plan = static_cast<PlanTabPage*>(app.window.homeScreen()->page(0));
    EXPECT_EQ(plan->appBar()->menuButton()->accessibleName(), QStringLiteral("Меню"));
    ProductSearchPage* search =
        ProductSearchPage::open(&app.window, app.session, {ListMode::Day, app.session.day.number(), 0, {}});
    EXPECT_EQ(search->findChild<QToolButton*>(QStringLiteral("scopeButton"))->accessibleName(),
              QStringLiteral("Меню"));
    search->close();

    // The menu stays open while the checks below read it, so openMenu() has to return without
    // waiting for a choice.
    QMenu* menu = plan->appBar()->openMenu();
    ASSERT_NE(menu, nullptr);
    QAccessibleInterface* face = accessible(menu);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::PopupMenu);
    QStringList enabled;
    QStringList disabled;
    // Sorts the items by their disabled state. Separators are children of the menu too, but they
    // are no actions and are left out of both lists.
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* item = face->child(i);
        ASSERT_NE(item, nullptr);
        if (item->role() == QAccessible::Separator)
            continue;
        (item->state().disabled ? disabled : enabled) << item->text(QAccessible::Name);
    }
    EXPECT_TRUE(enabled.contains(QStringLiteral("Удалить все за день"))) << enabled.join(u'|').toStdString();
    EXPECT_TRUE(enabled.contains(QStringLiteral("День в Буфер")));
    EXPECT_TRUE(disabled.contains(QStringLiteral("Буфер в День"))) << "the Buffer is empty";
    // The open menu is in the tree: the child of its button, which is announced as a menu button.
    QAccessibleInterface* button = accessible(plan->appBar()->menuButton());
    EXPECT_EQ(button->role(), QAccessible::ButtonMenu);
    ASSERT_EQ(button->childCount(), 1);
    EXPECT_EQ(button->child(0)->object(), menu);
    menu->close();
    // The menu is its button's child only while it is open: one child before close(), none after.
    EXPECT_EQ(button->childCount(), 0);
}

TEST(Accessibility, ProfileEditButtonsTellTheCurrentValue) {
    AccessibleApp app;
    // Only the weight is changed, and it is stored before the screen opens; gender and norms keep
    // the values the profile already had. The 90 is told with one decimal, as "90.0".
    Profile profile = app.session.profile.get();
    profile.weight = 90;
    app.session.profile.store(profile);
    ProfileScreen* screen = ProfileScreen::open(&app.window, app.session);
    EXPECT_EQ(app.find(QStringLiteral("editWeight"), screen)->accessibleDescription(),
              QStringLiteral("Вес: 90.0 кг"));
    EXPECT_EQ(app.find(QStringLiteral("editGender"), screen)->accessibleDescription(),
              QStringLiteral("Пол: Женщина"));
    EXPECT_EQ(app.find(QStringLiteral("editNorms"), screen)->accessibleDescription(),
              QStringLiteral("Норма БЖУ: 30-20-50"));
    screen->close();
}

TEST(Accessibility, DialogsInTheWindowAreDialogsNamedByTheirTitle) {
    AccessibleApp app;
    const QString longTitle = QStringLiteral("Создать копию рецепта:\nЗапеканка творожная");
    // Each dialog is opened by a function, so that it appears only when its turn comes in the
    // loop. The confirmation is given just its question, so the title expected for it is the
    // dialog's own. The name dialog's title has a line break, which its accessible name must keep.
    const struct {
        const char* what;
        std::function<ModalOverlay*()> open;
        QString title;
    } dialogs[] = {
        {"question",
         [&] {
             return QuestionDialog::ask(&app.window, QStringLiteral("Удаление продуктов"),
                                        QStringLiteral("?"), {});
         },
         QStringLiteral("Удаление продуктов")},
        {"confirmation", [&] { return ConfirmDialog::confirm(&app.window, QStringLiteral("Удалить?"), {}); },
         QStringLiteral("Удаление")},
        {"name",
         [&] {
             // Unlike the other three, this dialog is constructed first and then needs its own
             // open() call.
             auto* dialog = new NameDialog(&app.window, longTitle, QStringLiteral("Название:"),
                                           QStringLiteral("Сырники"), {});
             dialog->open();
             return dialog;
         },
         longTitle},
        {"progress", [&] { return ProgressDialog::start(&app.window, QStringLiteral("Импорт"), 10); },
         QStringLiteral("Импорт")},
    };
    for (const auto& d : dialogs) {
        ModalOverlay* dialog = d.open();
        QAccessibleInterface* face = accessible(dialog);
        EXPECT_EQ(face->role(), QAccessible::Dialog) << d.what;
        EXPECT_EQ(face->text(QAccessible::Name), d.title) << d.what;
        // The card inside is a plain pane, not a frame of its own.
        EXPECT_EQ(accessible(dialog->card())->role(), QAccessible::Pane) << d.what;
        // Closed before the next one opens, so the dialogs do not pile up over the window.
        dialog->close();
    }
}

TEST(Accessibility, TheProgressOfLongWorkIsReadAsItGoes) {
    AccessibleApp app;
    ProgressDialog* progress = ProgressDialog::start(&app.window, QStringLiteral("Импорт продуктов"), 20000);
    auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr);
    // Covers the start, a step on the way and the full total. At 2000 the text is "2000 из 20000",
    // and the bar, the dialog and the count label must all tell the same. At 20000 they still have
    // to be there to be read.
    for (const int done : {0, 2000, 20000}) {
        progress->setDone(done);
        const QString count = QStringLiteral("%1 из 20000").arg(done);
        EXPECT_EQ(accessible(bar)->text(QAccessible::Description), count);
        EXPECT_EQ(accessible(progress)->text(QAccessible::Description), count);
        EXPECT_EQ(accessible(progress->findChild<QWidget*>(QStringLiteral("progressCount")))
                      ->text(QAccessible::Name),
                  count);
    }
    progress->close();
}
