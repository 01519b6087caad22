/*
 * Renders the real window and its lists into images and judges single pixels, so the checks hold
 * for what is painted. Each test fills a fresh session through its stores, state or buffer, shows
 * the window, lets events run so that layout and painting settle, and only then grabs and samples.
 * The points come from fixed window coordinates or from the rectangles that the views and the
 * delegate report. Colours are compared with other pixels, with fixed bounds or by their contrast
 * ratio.
 */
#include "TestSession.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/EntryRowDelegate.h"
#include "ui/nutrition/EntryRowsView.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/ItemRowsView.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QTest>

#include <cmath>
#include <gtest/gtest.h>

namespace {

// `at` is in widget coordinates, while a grabbed image holds device pixels, so the point is scaled
// first: at a ratio of 2, (430, 280) reads pixel (860, 560). The sum runs from 0 for black to 765
// for white, which is why the fixed limits are written as 3 times a mean channel value.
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
    // The product is taken before the division in whole numbers: a pixel of 600 before must fall
    // below 450.
    EXPECT_LT(brightness(after, page), brightness(before, page) * 3 / 4) << "the page behind is dimmed";
    // The light-green header ends in a rounded corner: its very corner shows the dimmed page.
    const QPoint header(300, 30), corner(318, 1);
    // Compared with the header in the same picture, the limit needs no fixed colour: a square
    // corner would be as bright as the header and fail.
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
        // The tab is shown first, because a page is built on its first visit and page() gives null
        // until then.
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
        // QRect::right() is the last column inside the rectangle, so a difference of 8 leaves
        // seven free columns between the number and the box.
        const int kcalEnd = view->valueRect(0).right();
        EXPECT_GE(drawn.left() - kcalEnd, 8) << "the box keeps apart from the kcal";

        // Its border is light on the dark row; checked, it is filled.
        const QImage unchecked = view->viewport()->grab().toImage();
        // One pixel in from the left side at half height lies on the border itself, clear of the
        // corners.
        const QPoint edge(drawn.left() + 1, drawn.center().y());
        EXPECT_GT(brightness(unchecked, edge), 3 * 150);
        EXPECT_LT(brightness(unchecked, drawn.center()), 3 * 60);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drawn.center());
        QApplication::processEvents();
        // The click must have reached the row's flag, or the next picture would say nothing about
        // a checked box.
        ASSERT_TRUE(page->isFlagged(0));
        const QImage checked = view->viewport()->grab().toImage();
        EXPECT_GT(brightness(checked, drawn.topLeft() + QPoint(4, 4)), 3 * 120);
    }
}

namespace {

// The contrast of two colours as the accessibility guidelines reckon it, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Larger over smaller makes the order of the arguments irrelevant, and the 0.05 keeps the
    // divisor above zero: white on black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The unchecked box drawn at `box` in `image`: its border against what lies just outside it.
double boxContrast(const QImage& image, const QRect& box) {
    const QPoint border(box.left() + 1, box.center().y());
    // Two pixels to the left skips the column next to the box, where a smoothed edge could mix
    // both colours.
    const QPoint outside(box.left() - 2, box.center().y());
    return contrast(image.pixelColor(border * image.devicePixelRatio()),
                    image.pixelColor(outside * image.devicePixelRatio()));
}

} // namespace

// Every list in selection mode draws its unchecked boxes 20 pixels wide with a border that stands
// out from the row by at least 3:1: the rations and recipes on the page, the Buffer's entries on
// their teal rows, drawn as widgets or, in a long group, by a delegate.
TEST(ListLooks, UncheckedBoxesStandOutFromEveryRowByThreeToOne) {
    SelectingLists lists;
    for (const int tab : {1, 3}) {
        auto* page = static_cast<ItemListPage*>(lists.selectingTab(tab));
        ItemRowsView* view = page->rowsView();
        const QRect box = view->boxRect(0);
        EXPECT_EQ(box.width(), SelectionCheckBox::boxSize);
        EXPECT_GE(boxContrast(view->viewport()->grab().toImage(), box), 3.0) << "list of tab " << tab;
    }

    for (const int entries : {3, 150}) {
        SCOPED_TRACE(entries == 3 ? "a short group of widgets" : "a long group drawn by a delegate");
        QList<Eat> buffer;
        for (int i = 0; i < entries; ++i)
            buffer.append(makeEat(QStringLiteral("Кефир %1").arg(i), 200, 3, 1, 4, 40, 0));
        lists.s->buffer.setEntries(buffer);
        lists.s->state.collapsedSlots = {false, false, false, false, false};
        lists.s->state.setEntrySelectMode(true);
        lists.window.homeScreen()->showTab(2);
        auto* page = static_cast<BufferTabPage*>(lists.window.homeScreen()->page(2));
        page->rebuild();
        QApplication::processEvents();
        MealGroupView* group = page->body()->groupViews().at(0);
        QImage image;
        QRect box;
        // The kind of child found decides the branch, not the number of entries. Rows painted by a
        // delegate have no check box widget to ask, so the box is worked out from the delegate's
        // end area.
        if (auto* rows = group->findChild<EntryRowsView*>()) {
            const QModelIndex first = rows->model()->index(0, 0);
            const QRect end = rows->rowDelegate()->endArea(rows->visualRect(first), 0);
            // Right-aligned and vertically centred in the end area. The + 1 is needed since
            // right() is the last column inside: with a size of 20 and right() at 419 the box
            // starts at 400 and ends at 419.
            box = QRect(end.right() + 1 - SelectionCheckBox::boxSize,
                        end.center().y() - SelectionCheckBox::boxSize / 2, SelectionCheckBox::boxSize,
                        SelectionCheckBox::boxSize);
            image = rows->viewport()->grab().toImage();
        } else {
            auto* check = group->findChild<SelectionCheckBox*>(QStringLiteral("entryCheck"));
            ASSERT_NE(check, nullptr);
            QWidget* rowsArea = group->findChild<QWidget*>(QStringLiteral("entryRows"));
            // The box is known in the check box's own coordinates; it is moved to those of the
            // widget being grabbed, or the samples would hit another place.
            box = QRect(check->mapTo(rowsArea, check->boxRect().topLeft()), check->boxRect().size());
            image = rowsArea->grab().toImage();
        }
        EXPECT_EQ(box.width(), SelectionCheckBox::boxSize);
        EXPECT_GE(boxContrast(image, box), 3.0);
        lists.s->state.setEntrySelectMode(false);
    }
}
