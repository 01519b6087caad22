#include "TestSession.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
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
    const struct {
        int tab;
        const char* box;
        const char* kcal;
    } cases[] = {{1, "itemCheck", "itemValue"}, {3, "itemCheck", "recipeKcal"}};
    for (const auto& c : cases) {
        QWidget* page = lists.selectingTab(c.tab);
        auto* box = page->findChild<SelectionCheckBox*>(QString::fromLatin1(c.box));
        auto* kcal = page->findChild<QLabel*>(QString::fromLatin1(c.kcal));
        ASSERT_NE(box, nullptr) << c.box;
        ASSERT_NE(kcal, nullptr) << c.kcal;
        QWidget* row = box->parentWidget();
        const QRect drawn(box->mapTo(row, box->boxRect().topLeft()), box->boxRect().size());
        EXPECT_GE(drawn.width(), 18) << c.box;
        const int kcalEnd = kcal->mapTo(row, QPoint(kcal->contentsRect().right(), 0)).x();
        EXPECT_GE(drawn.left() - kcalEnd, 8) << c.box << ": the box keeps apart from the kcal";

        // Its border is light on the dark row; checked, it is filled.
        const QImage unchecked = row->grab().toImage();
        const QPoint edge(drawn.left() + 1, drawn.center().y());
        const QPoint middle = drawn.center();
        EXPECT_GT(brightness(unchecked, edge), 3 * 150) << c.box;
        EXPECT_LT(brightness(unchecked, middle), 3 * 60) << c.box;
        QTest::mouseClick(box, Qt::LeftButton);
        // The list is drawn anew on a change of selection: the box of the row as it is now.
        QApplication::processEvents();
        box = page->findChild<SelectionCheckBox*>(QString::fromLatin1(c.box));
        ASSERT_TRUE(box->isChecked()) << c.box;
        row = box->parentWidget();
        const QImage checked = row->grab().toImage();
        const QPoint filled = box->mapTo(row, box->boxRect().topLeft() + QPoint(4, 4));
        EXPECT_GT(brightness(checked, filled), 3 * 120) << c.box;
    }
}
