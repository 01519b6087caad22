#include "TestSession.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/ItemRowsView.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

int brightness(const QImage& image, QPoint at) {
    const QColor c = image.pixelColor(at * image.devicePixelRatio());
    return c.red() + c.green() + c.blue();
}

} // namespace

TEST(SideMenuLooks, ThePageBehindDimsAndTheCornerIsRounded) {
    TestSession s;
    MainWindow window(*s);
    s->day.show(19800);
    s->state.collapsedSlots = {false, false, false, false, false};
    Eat eat = makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0);
    eat.day = 19800;
    s->stores.day.saveEntry(eat);
    window.show();
    HomeScreen& home = *window.homeScreen();
    QTest::qWait(50);
    const QImage before = window.grab().toImage();
    home.openSideMenu();
    QTest::qWait(400); // the drawer slides in
    const QImage after = window.grab().toImage();
    // The tab bar at the right, behind the scrim.
    const QPoint page(430, 280);
    EXPECT_LT(brightness(after, page), brightness(before, page) * 3 / 4) << "the page behind is dimmed";
    // The light-green header ends in a rounded corner: its very corner shows the dimmed page.
    const QPoint header(300, 30), corner(318, 1);
    EXPECT_LT(brightness(after, corner), brightness(after, header) / 2);
}

namespace {

// The «Рационы» and «Рецепты» tabs in selection mode, each with one item.
struct SelectingLists {
    TestSession s;
    MainWindow window{*s};
    SelectingLists() {
        TemplateName ration;
        ration.name = QStringLiteral("Разгрузочный день");
        ration.calo = QStringLiteral("1450.0");
        s->stores.rations.createRation(ration, {makeEat(QStringLiteral("Кефир"), 1000, 3, 1, 4, 40, 0)});
        Name4 recipe;
        recipe.name = QStringLiteral("Сырники");
        recipe.calo = 1234.5;
        s->stores.recipes.createRecipe(recipe, {});
        window.show();
    }
    QWidget* selectingTab(int tab) {
        window.homeScreen()->showTab(tab);
        QWidget* page = window.homeScreen()->page(tab);
        if (auto* list = qobject_cast<ItemListPage*>(page))
            list->setSelectionMode(true);
        QApplication::processEvents();
        return page;
    }
};

} // namespace

TEST(ListLooks, SelectionBoxesStandOutAndKeepApartFromTheKcal) {
    SelectingLists lists;
    for (const int tab : {1, 3}) {
        SCOPED_TRACE(tab == 1 ? "rations" : "recipes");
        auto* page = static_cast<ItemListPage*>(lists.selectingTab(tab));
        ItemRowsView* view = page->rowsView();
        const QRect drawn = view->boxRect(0);
        EXPECT_GE(drawn.width(), 18);
        const int kcalEnd = view->valueRect(0).right();
        EXPECT_GE(drawn.left() - kcalEnd, 8) << "the box keeps apart from the kcal";

        // Its border is light on the dark row; checked, it is filled.
        const QImage unchecked = view->viewport()->grab().toImage();
        const QPoint edge(drawn.left() + 1, drawn.center().y());
        EXPECT_GT(brightness(unchecked, edge), 3 * 150);
        EXPECT_LT(brightness(unchecked, drawn.center()), 3 * 60);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drawn.center());
        QApplication::processEvents();
        ASSERT_TRUE(page->isFlagged(0));
        const QImage checked = view->viewport()->grab().toImage();
        EXPECT_GT(brightness(checked, drawn.topLeft() + QPoint(4, 4)), 3 * 120);
    }
}
