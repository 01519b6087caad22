// A row's menu and its delete on every list, as a desktop user reaches them: a right click, the
// menu key or Shift+F10 open the row's menu; Delete on a focused row asks what the row's own
// delete asks. A screen reader hears the rows of a list only while it is shown, and a row as
// focused only while it has the keyboard.

#include "DiaryWindow.h"
#include "ItemListTaps.h"
#include "TypeText.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/EntryRowsView.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/state/AppSession.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The window on a day whose «Ужин» is longer than a group of widget rows, with a ration, a recipe,
// the Buffer and the products ready.
struct RowsApp : DiaryWindow {
    TemplateName ration;

    RowsApp() : DiaryWindow({makeEat(QStringLiteral("Курица"), 150, 20, 5, 0, 150, 1)}) {
        // In one go: a write a row would take a while.
        session.stores.day.insertEntries(session.day.number(), dayEntries().mid(1));
        ration.name = QStringLiteral("Будни");
        ration = *session.stores.rations.loadRation(session.stores.rations.createRation(
            ration, {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0)}));
        TemplateName weekend;
        weekend.name = QStringLiteral("Выходные");
        session.stores.rations.createRation(weekend, {});
        Name4 recipe;
        recipe.name = QStringLiteral("Окрошка");
        session.stores.recipes.createRecipe(recipe, {makeEat(QStringLiteral("Квас"), 300, 0, 0, 5, 27, 0)});
        window.loadDay();
        // After the Buffer of the last run is taken up.
        session.buffer.setEntries({makeEat(QStringLiteral("Творог"), 150, 18, 5, 3, 121, 1)});
        QApplication::processEvents();
    }
    static QList<Eat> dayEntries() {
        QList<Eat> entries{makeEat(QStringLiteral("Курица"), 150, 20, 5, 0, 150, 1)};
        for (int i = 0; i <= ListMetrics::widgetRowLimit; ++i)
            entries.append(
                makeEat(QStringLiteral("Ягода %1").arg(i, 3, 10, QLatin1Char('0')), 10, 1, 0, 8, 40, 4));
        return entries;
    }
    HomeScreen* home() const { return window.homeScreen(); }
    template <typename Page>
    Page* tab(int index) {
        home()->showTab(index);
        QApplication::processEvents();
        return static_cast<Page*>(home()->page(index));
    }
    MealGroupView* dayGroup(int slot) {
        return tab<QWidget>(0)->findChild<DayDiaryBody*>()->groupViews().at(slot);
    }
    ModalOverlay* dialog() { return ModalOverlay::openOverlays(&window).value(0); }
};

QMenu* shownRowMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

QString dialogMessage(ModalOverlay* dialog) {
    auto* message = dialog ? dialog->findChild<WrappingLabel*>(QStringLiteral("dialogMessage")) : nullptr;
    return message ? message->text() : QString();
}

// A row of a list as the pointer and the keyboard reach it: where a right click lands, and what
// takes the focus for the keys.
struct RowPlace {
    QWidget* target = nullptr;
    QPoint point;
    std::function<void()> focus;
};

// A place inside a widget row, focused on its first control.
RowPlace widgetRow(QWidget* control) {
    return {control, QPoint(8, control ? control->height() / 2 : 0),
            [control] { control->setFocus(Qt::TabFocusReason); }};
}

// A row of an item view, current and focused.
RowPlace viewRow(QAbstractItemView* view, int row) {
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    return {view->viewport(), view->visualRect(index).center() - QPoint(20, 0), [view, index] {
                view->setFocus(Qt::TabFocusReason);
                view->setCurrentIndex(index);
            }};
}

} // namespace

TEST(RowMenus, ARightClickTheMenuKeyAndShiftF10OpenTheRowsMenuOnEveryList) {
    RowsApp app;
    const struct List {
        const char* what;
        std::function<RowPlace(RowsApp&)> row;
        QString menuName;
        QString item;
    } lists[] = {
        {"a day's entry",
         [](RowsApp& a) {
             return widgetRow(a.dayGroup(1)->findChild<QWidget*>(QStringLiteral("entryBody")));
         },
         QStringLiteral("entryMenu"), QStringLiteral("Изменить")},
        {"an entry of a long meal", [](RowsApp& a) { return viewRow(a.dayGroup(4)->rowsView(), 3); },
         QStringLiteral("entryMenu"), QStringLiteral("Удалить")},
        {"an entry of the Buffer",
         [](RowsApp& a) {
             auto* body = a.tab<QWidget>(2)->findChild<EntryListBody*>();
             return widgetRow(body->groupViews().at(1)->findChild<QWidget*>(QStringLiteral("entryBody")));
         },
         QStringLiteral("entryMenu"), QStringLiteral("Удалить")},
        {"an entry of a ration",
         [](RowsApp& a) {
             RationDetailPage* page = RationDetailPage::open(&a.window, a.session, a.ration);
             QApplication::processEvents();
             return widgetRow(page->findChild<QWidget*>(QStringLiteral("entryEnd")));
         },
         QStringLiteral("entryMenu"), QStringLiteral("Добавить к Буферу")},
        {"a ration", [](RowsApp& a) { return viewRow(a.tab<RationsListPage>(1)->rowsView(), 0); },
         QStringLiteral("itemMenu"), QStringLiteral("Переименовать")},
        {"a recipe", [](RowsApp& a) { return viewRow(a.tab<RecipesListPage>(3)->rowsView(), 0); },
         QStringLiteral("itemMenu"), QStringLiteral("Создать копию")},
        {"a product", [](RowsApp& a) { return viewRow(a.tab<ProductsPage>(4)->list(), 2); },
         QStringLiteral("productMenu"), QStringLiteral("Изменить")},
        {"a food found",
         [](RowsApp& a) {
             a.tab<QWidget>(0);
             ProductSearchPage* search = ProductSearchPage::open(
                 &a.window, a.session, {ListMode::Day, a.session.day.number(), 0, {}});
             typeText(search->queryField(), QStringLiteral("молоко"));
             return viewRow(search->findChild<QAbstractItemView*>(QStringLiteral("searchResults")), 1);
         },
         QStringLiteral("resultMenu"), QStringLiteral("Добавить к Буферу")},
    };
    const struct Way {
        const char* what;
        std::function<void(const RowPlace&)> open;
    } ways[] = {
        {"a right click",
         [](const RowPlace& p) {
             // Through the window, which makes the click a context menu event.
             QWidget* window = p.target->window();
             QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, p.target->mapTo(window, p.point));
         }},
        {"the menu key",
         [](const RowPlace& p) {
             p.focus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
         }},
        {"Shift+F10",
         [](const RowPlace& p) {
             p.focus();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
         }},
    };
    for (const List& list : lists) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(list.what) + ", " + way.what);
            // A closed popup may leave the window inactive for a moment.
            app.window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
            const RowPlace place = list.row(app);
            ASSERT_NE(place.target, nullptr);
            way.open(place);
            QMenu* menu = shownRowMenu();
            ASSERT_NE(menu, nullptr) << "no menu opened";
            EXPECT_EQ(menu->objectName(), list.menuName);
            EXPECT_TRUE(itemTexts(menu).contains(list.item)) << itemTexts(menu).join(u'|').toStdString();
            // The item that deletes says its key, beside it and to a screen reader.
            QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < items->childCount(); ++i) {
                QAccessibleInterface* item = items->child(i);
                if (item->text(QAccessible::Name) != QStringLiteral("Удалить"))
                    continue;
                EXPECT_EQ(item->text(QAccessible::Description), QStringLiteral("Delete"));
                EXPECT_EQ(item->object()->property(MenuItems::keysProperty).toString(),
                          QStringLiteral("Delete"));
            }
            menu->close();
            QApplication::processEvents();
            for (WindowOverlay* open : WindowOverlay::openOf<WindowOverlay>(&app.window))
                open->close();
            QApplication::processEvents();
        }
    }
}

TEST(RowMenus, DeleteOnAFocusedRowAsksWhatTheRowsOwnDeleteAsks) {
    RowsApp app;
    const struct List {
        const char* what;
        std::function<RowPlace(RowsApp&)> row;
        // What the row offers for its delete (its mark or its menu's item).
        std::function<void(RowsApp&)> ownDelete;
        QString named;
    } lists[] = {
        {"a day's entry",
         [](RowsApp& a) {
             return widgetRow(a.dayGroup(1)->findChild<QWidget*>(QStringLiteral("entryBody")));
         },
         [](RowsApp& a) {
             QTest::mouseClick(a.dayGroup(1)->findChild<QWidget*>(QStringLiteral("entryEnd")),
                               Qt::LeftButton);
         },
         QStringLiteral("Курица")},
        {"an entry of a long meal", [](RowsApp& a) { return viewRow(a.dayGroup(4)->rowsView(), 2); },
         [](RowsApp& a) { a.dayGroup(4)->tapDelete(2); }, QStringLiteral("Ягода 002")},
        {"a ration", [](RowsApp& a) { return viewRow(a.tab<RationsListPage>(1)->rowsView(), 0); },
         [](RowsApp& a) { a.tab<RationsListPage>(1)->deleteRow(0); }, QStringLiteral("Будни")},
        {"a recipe", [](RowsApp& a) { return viewRow(a.tab<RecipesListPage>(3)->rowsView(), 0); },
         [](RowsApp& a) { a.tab<RecipesListPage>(3)->deleteRow(0); }, QStringLiteral("Окрошка")},
        {"a product", [](RowsApp& a) { return viewRow(a.tab<ProductsPage>(4)->list(), 1); },
         [](RowsApp& a) { a.tab<ProductsPage>(4)->deleteProduct(1); }, QString()},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        const RowPlace place = list.row(app);
        ASSERT_NE(place.target, nullptr);
        place.focus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        ModalOverlay* asked = app.dialog();
        ASSERT_NE(asked, nullptr) << "Delete asked nothing";
        const QString question = dialogMessage(asked);
        EXPECT_TRUE(question.contains(list.named)) << question.toStdString();
        asked->close();
        QApplication::processEvents();
        list.ownDelete(app);
        ASSERT_NE(app.dialog(), nullptr);
        EXPECT_EQ(dialogMessage(app.dialog()), question);
        app.dialog()->close();
        QApplication::processEvents();
    }
    // Nothing was deleted.
    EXPECT_EQ(app.session.stores.day.loadEntries(app.session.day.number()).size(),
              RowsApp::dayEntries().size());
}

namespace {

QAccessibleInterface* accessibleOfRows(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The rows of a list a screen reader is told are shown, and the one told focused.
struct HeardRows {
    int shown = 0;
    int focused = -1;
};

HeardRows heard(QWidget* list) {
    HeardRows rows;
    QAccessibleInterface* face = accessibleOfRows(list);
    for (int i = 0; face && i < face->childCount(); ++i) {
        const QAccessible::State state = face->child(i)->state();
        if (!state.invisible)
            ++rows.shown;
        if (state.focused)
            rows.focused = i;
    }
    return rows;
}

} // namespace

TEST(RowMenus, AScreenReaderHearsTheRowsOfAListOnlyWhileItIsShownAndFocusedOnlyWithTheKeyboard) {
    RowsApp app;
    const struct List {
        const char* what;
        int tab;
        std::function<QAbstractItemView*(RowsApp&)> view;
    } lists[] = {
        {"products", 4, [](RowsApp& a) { return a.tab<ProductsPage>(4)->list(); }},
        {"rations", 1,
         [](RowsApp& a) { return static_cast<QAbstractItemView*>(a.tab<RationsListPage>(1)->rowsView()); }},
        {"a long meal", 0,
         [](RowsApp& a) { return static_cast<QAbstractItemView*>(a.dayGroup(4)->rowsView()); }},
    };
    for (const List& list : lists) {
        SCOPED_TRACE(list.what);
        QAbstractItemView* view = list.view(app);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(accessibleOfRows(view)->role(), QAccessible::List);
        viewRow(view, 1).focus();
        HeardRows rows = heard(view);
        EXPECT_GT(rows.shown, 0);
        EXPECT_EQ(rows.focused, 1);

        // Its tab behind another one: the rows are neither shown nor focused.
        app.tab<QWidget>(list.tab == 2 ? 3 : 2);
        EXPECT_FALSE(view->isVisible());
        rows = heard(view);
        EXPECT_EQ(rows.shown, 0);
        EXPECT_EQ(rows.focused, -1);
        EXPECT_TRUE(accessibleOfRows(view)->state().invisible);

        // Shown again with a dialog open over it: shown, and focused no more, the dialog has the
        // keyboard.
        app.tab<QWidget>(list.tab);
        view->setFocus(Qt::TabFocusReason);
        NameDialog* dialog = NameDialog::ask(view, QStringLiteral("Копия"), QStringLiteral("Название:"),
                                             QStringLiteral("Копия"), {});
        QApplication::processEvents();
        rows = heard(view);
        EXPECT_GT(rows.shown, 0);
        EXPECT_EQ(rows.focused, -1);
        dialog->close();
        QApplication::processEvents();
        EXPECT_EQ(heard(view).focused, 1) << "the focus came back to the row";
    }
}
