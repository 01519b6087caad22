#include "ui/shell/WindowFit.h"

#include "TestSession.h"
#include "core/app/SettingsFile.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/AppBar.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window manager's frame like openbox's: a title bar of 19 and a border of 1.
const QMargins openboxFrame(1, 19, 1, 1);

} // namespace

TEST(WindowFit, TheFirstWindowFitsTheFreeSpaceOfEachScreenAtAnyScale) {
    const struct Case {
        const char* screen;
        QRect available; // logical pixels
        QSize size;
        QSize minimum;
    } cases[] = {
        // The phone's 450 × 800 fits a desktop screen as it is.
        {"1920×1080 at scale 1", QRect(0, 0, 1920, 1080), QSize(450, 800), QSize(450, 600)},
        // 768 high: the title bar and 800 would leave the tab bar below the screen.
        {"1366×768 at scale 1", QRect(0, 0, 1366, 768), QSize(450, 748), QSize(450, 600)},
        // 720 logical pixels, and a panel of 32 at the top.
        {"1920×1080 at scale 1.5", QRect(0, 32, 1280, 688), QSize(450, 668), QSize(450, 600)},
        // 512 logical pixels: not even the minimum fits, so the minimum gives way.
        {"1280×1024 at scale 2", QRect(0, 0, 640, 512), QSize(450, 492), QSize(450, 492)},
        // A second screen to the left of the first.
        {"a screen at x = −1024", QRect(-1024, 0, 1024, 768), QSize(450, 748), QSize(450, 600)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect window = WindowFit::first(c.available, MainWindow::initialWindowSize, openboxFrame);
        EXPECT_EQ(window.size(), c.size);
        const QRect frame = window.marginsAdded(openboxFrame);
        EXPECT_TRUE(c.available.contains(frame)) << frame.x() << "," << frame.y();
        // Centred.
        EXPECT_LE(std::abs(frame.center().x() - c.available.center().x()), 1);
        EXPECT_EQ(WindowFit::minimumOn(c.available, MainWindow::minimumWindowSize, openboxFrame), c.minimum);
    }
}

TEST(WindowFit, AKeptWindowComesBackOntoAScreenPresent) {
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const struct Case {
        const char* what;
        QRect kept;
        QList<QRect> screens;
        QRect expected;
    } cases[] = {
        {"inside a screen: as it was", QRect(100, 50, 702, 920), {left}, QRect(100, 50, 702, 920)},
        {"on the second screen", QRect(2000, 40, 702, 920), {left, right}, QRect(2000, 40, 702, 920)},
        {"the second screen gone", QRect(2000, 40, 702, 920), {left}, QRect(1218, 40, 702, 920)},
        {"below the screen's bottom", QRect(100, 900, 702, 920), {left}, QRect(100, 160, 702, 920)},
        {"taller than a smaller screen", QRect(100, 50, 702, 1200), {right}, QRect(1920, 0, 702, 1024)},
        {"across both: into the one it covers most",
         QRect(1700, 100, 702, 500),
         {left, right},
         QRect(1920, 100, 702, 500)},
        {"left of every screen", QRect(-900, 100, 702, 500), {left, right}, QRect(0, 100, 702, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WindowFit::ontoScreens(c.kept, c.screens), c.expected);
    }
}

// Run once on every screen of tests/data/screens (CTest gives each its platform): the first
// window, its tab bar and its menus stay on the screen whatever the scale.
TEST(ScreenFit, TheFirstWindowItsTabBarAndTheDayMenuAreOnTheScreen) {
    TestSession s;
    MainWindow window(*s);
    window.loadDay();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    SCOPED_TRACE(QStringLiteral("screen %1×%2").arg(available.width()).arg(available.height()).toStdString());
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    // As large as the screen leaves room for, up to 450 × 800 (a pixel or two less at a
    // fractional scale, whose frame is rounded).
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize fits = MainWindow::initialWindowSize.boundedTo(available.size() - frame);
    EXPECT_EQ(window.width(), fits.width());
    EXPECT_LE(window.height(), fits.height());
    EXPECT_GE(window.height(), fits.height() - 2);
    EXPECT_LE(window.minimumSize().height(), available.height());

    QWidget* tabBar = window.findChild<QWidget*>(QStringLiteral("bottomTabBar"));
    ASSERT_NE(tabBar, nullptr);
    const QRect bar(tabBar->mapToGlobal(QPoint(0, 0)), tabBar->size());
    EXPECT_TRUE(window.geometry().contains(bar));
    EXPECT_TRUE(available.contains(bar));

    auto* plan = static_cast<PlanTabPage*>(window.homeScreen()->page(0));
    QMenu* menu = plan->appBar()->openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(available.contains(menu->geometry()));
    // One column: an item that does not fit is scrolled to, never put in a column of its own.
    const QList<QAction*> items = menu->actions();
    ASSERT_FALSE(items.isEmpty());
    for (QAction* item : items)
        EXPECT_EQ(menu->actionGeometry(item).left(), menu->actionGeometry(items.first()).left())
            << item->text().toStdString();
    menu->close();
}

TEST(MainWindow, SizePlaceAndMaximisedStateComeBackAtTheNextStart) {
    TestSession s;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect kept;
    {
        MainWindow window(*s);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.resize(700, 900 < screen.height() - 80 ? 900 : screen.height() - 80);
        window.move(screen.topLeft() + QPoint(100, 50));
        QCoreApplication::processEvents();
        kept = window.geometry();
        window.close();
    }
    ASSERT_TRUE(QFile::exists(SettingsFile::path(s->database.folder())));
    {
        MainWindow window(*s);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.geometry(), kept);
        EXPECT_FALSE(window.isMaximized());
        window.showMaximized();
        QCoreApplication::processEvents();
        window.close();
    }
    {
        MainWindow window(*s);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.isMaximized());
        // Un-maximised, it goes back to the size and place it had before.
        window.showNormal();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.geometry(), kept);
    }
}

TEST(MainWindow, AWindowKeptOnAScreenThatIsGoneOpensOnThisOne) {
    TestSession s;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // A window of an earlier run on a screen far to the right of every screen present.
        QWidget elsewhere;
        elsewhere.setGeometry(screen.right() + 2000, 300, 600, 700);
        QSettings settings(SettingsFile::path(s->database.folder()), QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/geometry"), elsewhere.saveGeometry());
    }
    MainWindow window(*s);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), QSize(600, 700));
}
