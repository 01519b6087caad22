#include "TestSession.h"
#include "ui/app/AppSession.h"
#include "ui/app/HomeScreen.h"
#include "ui/app/MainWindow.h"
#include "ui/app/SideMenu.h"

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
    s->state.currentDay = 19800;
    s->state.collapsedSlots = {false, false, false, false, false};
    Eat eat = makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 0);
    eat.day = 19800;
    s->saveEntry(eat);
    window.show();
    AppState::call(s->state.refreshDay);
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
