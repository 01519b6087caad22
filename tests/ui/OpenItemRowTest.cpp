#include "TestSession.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/kit/Theme.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/ListDetailHost.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/ItemRowsView.h"

#include <QAccessible>
#include <QImage>
#include <QListView>
#include <QTest>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QSize compactWindow(450, 800);
const QSize expandedWindow(1024, 768);

// The program's window on a fresh database, on the tab of one of its lists.
struct ListWindow {
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    ListWindow() {
        window.resize(expandedWindow);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    HomeScreen* home() const { return window.homeScreen(); }
    void resize(const QSize& size) {
        window.resize(size);
        QCoreApplication::processEvents();
    }
};

// One of the three lists beside their detail, driven as its page's gestures drive it.
struct ListCase {
    const char* what;
    int tab;
    // Three items named "Бета", "Вега", "Гамма", the list shown on its tab.
    std::function<void(ListWindow&)> fill;
    std::function<QListView*(ListWindow&)> view;
    // Opens the item of a row in the detail.
    std::function<void(ListWindow&, int)> open;
    // A write that moves "Бета" to another row: the list reads it in step by step or anew.
    std::function<void(ListWindow&)> moveFirst;
    // Deletes the item named so.
    std::function<void(ListWindow&, const QString&)> remove;
    // Reads the list again, as its page does when shown after a write.
    std::function<void(ListWindow&)> reread;
};

template <typename Page>
Page* page(ListWindow& app, int tab) {
    return static_cast<Page*>(app.home()->page(tab));
}

std::int64_t rationId(ListWindow& app, const QString& name) {
    for (const TemplateName& ration : page<RationsListPage>(app, 1)->rations())
        if (ration.name == name)
            return ration.id;
    ADD_FAILURE() << "no ration " << name.toStdString();
    return 0;
}

std::int64_t recipeId(ListWindow& app, const QString& name) {
    for (const Name4& recipe : page<RecipesListPage>(app, 3)->recipes())
        if (recipe.name == name)
            return recipe.id.value_or(0);
    ADD_FAILURE() << "no recipe " << name.toStdString();
    return 0;
}

std::int64_t productId(ListWindow& app, const QString& name) {
    for (const Food& product : page<ProductsPage>(app, 4)->products())
        if (product.name == name)
            return product.id;
    ADD_FAILURE() << "no product " << name.toStdString();
    return 0;
}

const QStringList itemNames{QStringLiteral("Бета"), QStringLiteral("Вега"), QStringLiteral("Гамма")};

const ListCase lists[] = {
    {"rations", 1,
     [](ListWindow& app) {
         for (const QString& name : itemNames)
             app.session.createRation(name, {makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4)});
         app.home()->showTab(1);
     },
     [](ListWindow& app) -> QListView* { return page<RationsListPage>(app, 1)->rowsView(); },
     [](ListWindow& app, int row) { page<RationsListPage>(app, 1)->openRation(row); },
     [](ListWindow& app) {
         app.session.renameRation(rationId(app, QStringLiteral("Бета")), QStringLiteral("Ягода"));
     },
     [](ListWindow& app, const QString& name) { app.session.deleteRations({rationId(app, name)}); },
     [](ListWindow& app) { page<RationsListPage>(app, 1)->rebuild(); }},
    {"recipes", 3,
     [](ListWindow& app) {
         for (const QString& name : itemNames)
             app.session.createRecipe(name, {makeEat(QStringLiteral("Свёкла"), 100, 1, 0, 9, 42)}, QString(),
                                      0);
         app.home()->showTab(3);
     },
     [](ListWindow& app) -> QListView* { return page<RecipesListPage>(app, 3)->rowsView(); },
     [](ListWindow& app, int row) { page<RecipesListPage>(app, 3)->openRecipe(row); },
     [](ListWindow& app) {
         app.session.renameRecipe(recipeId(app, QStringLiteral("Бета")), QStringLiteral("Ягода"));
     },
     [](ListWindow& app, const QString& name) { app.session.deleteRecipes({recipeId(app, name)}); },
     [](ListWindow& app) { page<RecipesListPage>(app, 3)->rebuild(); }},
    // A product saved gets a new id: the product is moved by one before it instead.
    {"products", 4,
     [](ListWindow& app) {
         for (const QString& name : itemNames) {
             Food product;
             product.name = name;
             product.calo = 100;
             app.session.saveProduct(ProductStore::Table::Own, std::nullopt, product);
         }
         app.home()->showTab(4);
         page<ProductsPage>(app, 4)->chooseTable(false);
     },
     [](ListWindow& app) -> QListView* { return page<ProductsPage>(app, 4)->list(); },
     [](ListWindow& app, int row) { page<ProductsPage>(app, 4)->editProduct(row); },
     [](ListWindow& app) {
         Food product;
         product.name = QStringLiteral("Альфа");
         app.session.saveProduct(ProductStore::Table::Own, std::nullopt, product);
     },
     [](ListWindow& app, const QString& name) {
         app.session.deleteProduct(ProductStore::Table::Own, productId(app, name));
     },
     [](ListWindow& app) { page<ProductsPage>(app, 4)->rebuild(); }},
};

// The names of the rows a screen reader is told are selected.
QStringList selectedRows(QListView* view) {
    QStringList selected;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    for (int row = 0; list && row < list->childCount(); ++row) {
        if (list->child(row)->state().selected)
            selected << view->model()->index(row, 0).data().toString();
    }
    return selected;
}

int rowOf(QListView* view, const QString& name) {
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toString() == name)
            return row;
    }
    return -1;
}

double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// How far apart the two rows are drawn at the start of their rows, where names never reach: the
// higher luminance plus 0.05 over the lower plus 0.05.
double startContrast(QListView* view, int row, int other) {
    const QImage drawn = view->viewport()->grab().toImage();
    const auto startOf = [&](int at) {
        const QRect rect = view->visualRect(view->model()->index(at, 0));
        return drawn.pixelColor(rect.left() + 1, rect.center().y());
    };
    const double a = luminance(startOf(row));
    const double b = luminance(startOf(other));
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

void settle(ListWindow& app, const ListCase& list) {
    QCoreApplication::processEvents();
    list.reread(app);
    QCoreApplication::processEvents();
}

} // namespace

TEST(OpenItemRow, TheItemOpenBesideItsListIsItsSelectedRowWhereverItGoes) {
    for (const ListCase& list : lists) {
        SCOPED_TRACE(list.what);
        ListWindow app;
        list.fill(app);
        settle(app, list);
        QListView* view = list.view(app);
        ASSERT_EQ(rowOf(view, QStringLiteral("Бета")), 0);
        EXPECT_TRUE(selectedRows(view).isEmpty());

        // Opened beside the list: its row, not its neighbour, is selected, and drawn so.
        list.open(app, 0);
        QCoreApplication::processEvents();
        auto* host = static_cast<ListDetailHost*>(app.home()->arrangement(list.tab));
        ASSERT_NE(host->detail(), nullptr);
        ASSERT_TRUE(host->detail()->isDocked());
        EXPECT_EQ(selectedRows(view), QStringList{QStringLiteral("Бета")});
        EXPECT_GE(startContrast(view, 0, 1), 3.0);

        // Another item opened: the mark goes with it.
        list.open(app, 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedRows(view), QStringList{QStringLiteral("Вега")});
        list.open(app, 0);
        QCoreApplication::processEvents();

        // The open item moves in the list: the mark stays on it, not on its old row.
        list.moveFirst(app);
        settle(app, list);
        const QString moved =
            rowOf(view, QStringLiteral("Бета")) >= 0 ? QStringLiteral("Бета") : QStringLiteral("Ягода");
        const int movedRow = rowOf(view, moved);
        ASSERT_GT(movedRow, 0);
        EXPECT_EQ(selectedRows(view), QStringList{moved});
        EXPECT_GE(startContrast(view, movedRow, 0), 3.0);

        // Deleted: no row is selected, none drawn so, while its detail stays.
        list.remove(app, moved);
        settle(app, list);
        EXPECT_EQ(rowOf(view, moved), -1);
        EXPECT_TRUE(selectedRows(view).isEmpty());
        EXPECT_LT(startContrast(view, 0, 1), 1.01);

        // Over the window in a narrow one: the list beneath marks nothing; beside it again, it does.
        const int vega = rowOf(view, QStringLiteral("Вега"));
        list.open(app, vega);
        QCoreApplication::processEvents();
        EXPECT_EQ(selectedRows(view), QStringList{QStringLiteral("Вега")});
        app.resize(compactWindow);
        EXPECT_FALSE(host->detail()->isDocked());
        EXPECT_TRUE(selectedRows(view).isEmpty());
        EXPECT_LT(startContrast(view, vega, vega == 0 ? 1 : 0), 1.01);
        app.resize(expandedWindow);
        EXPECT_EQ(selectedRows(view), QStringList{QStringLiteral("Вега")});

        // Closed: the pane shows nothing, and the list marks nothing.
        host->detail()->leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(host->detail(), nullptr);
        EXPECT_TRUE(selectedRows(view).isEmpty());
    }
}

TEST(OpenItemRow, AProductOfTheOtherTableWithTheSameIdIsNotTheOneOpen) {
    ListWindow app;
    const ListCase& products = lists[2];
    products.fill(app);
    settle(app, products);
    auto* page = static_cast<ProductsPage*>(app.home()->page(4));
    const std::int64_t open = productId(app, QStringLiteral("Бета"));
    products.open(app, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(selectedRows(page->list()), QStringList{QStringLiteral("Бета")});
    // The general table's product under that id, shown there.
    std::optional<Food> twin;
    for (const Food& product : app.session.stores.products.loadProducts(ProductStore::Table::Base))
        if (product.id == open)
            twin = product;
    ASSERT_TRUE(twin.has_value());
    page->chooseTable(true);
    page->showSaved(twin->name);
    QCoreApplication::processEvents();
    ASSERT_GE(rowOf(page->list(), twin->name), 0);
    EXPECT_TRUE(selectedRows(page->list()).isEmpty());
    // Back on its own table: marked again.
    page->chooseTable(false);
    page->clearFilter();
    QCoreApplication::processEvents();
    EXPECT_EQ(selectedRows(page->list()), QStringList{QStringLiteral("Бета")});
}
