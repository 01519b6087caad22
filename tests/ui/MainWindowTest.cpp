#include "ui/shell/MainWindow.h"

#include "TestSession.h"
#include "core/app/DayArithmetic.h"
#include "core/store/SqlAccess.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/HomeScreen.h"
#include "ui/state/AppSession.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledPelmoraAt450By800WithFiveTabs) {
    TestFolder folder;
    AppSession session(folder.path());
    MainWindow window(session);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pelmora"));
    EXPECT_EQ(window.minimumSize(), QSize(450, 600));
    EXPECT_EQ(window.size(), QSize(450, 800));
    const QStringList labels = {QStringLiteral("План"), QStringLiteral("Рационы"), QStringLiteral("Обмен"),
                                QStringLiteral("Рецепты"), QStringLiteral("Продукты")};
    for (int i = 0; i < labels.size(); ++i) {
        // The buttons are found by the object names tab0 to tab4, whose numbers follow the order
        // of the labels.
        auto* tab = window.findChild<QToolButton*>(QStringLiteral("tab%1").arg(i));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->text(), labels[i]);
    }
}

TEST(MainWindow, TheFirstFrameShowsTheDayWithItsEntries) {
    TestFolder folder;
    const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    {
        // What an earlier run stored for today.
        AppSession earlier(folder.path());
        earlier.profile.load();
        Eat eat = makeEat(QStringLiteral("Гречка"), 150, 4.5, 1.2, 30, 165, 2);
        eat.day = today;
        earlier.stores.day.saveEntry(eat);
    }
    AppSession session(folder.path());
    session.day.show(today);
    MainWindow window(session);
    window.loadDay();
    // Loaded before any event is handled, so before the first paint.
    EXPECT_TRUE(session.database.isOpen());
    EXPECT_TRUE(session.profile.get().id.has_value());
    auto* plan = static_cast<PlanTabPage*>(window.homeScreen()->page(0));
    EXPECT_EQ(plan->body()->dayEntries().count(), 1);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("dayContent")), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("dayNotLoaded")), nullptr);
    // The other tabs wait for their first visit.
    for (int tab = 1; tab < 5; ++tab)
        EXPECT_EQ(window.homeScreen()->page(tab), nullptr) << tab;
    window.show();
    QCoreApplication::processEvents(); // the first frame
    const QImage first = window.grab().toImage();
    // Nothing of the day is left to after the first frame.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.grab().toImage() == first);
    EXPECT_EQ(plan->body()->dayEntries().count(), 1);
}

TEST(MainWindow, BundledFontsAndQtsRussianTextsAreLoaded) {
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Roboto")));
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Material Icons")));
    // Read in place from the program's resources: the buttons of Qt's own dialogs.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

TEST(MainWindow, ADamagedDatabaseIsToldAndLeftAsItIs) {
    TestFolder folder;
    const QByteArray damaged = "not a database" + QByteArray(2048, '!');
    writeFile(folder.file(QStringLiteral("b4.db")), damaged);
    AppSession session(folder.path());
    MainWindow window(session);
    window.loadDay();
    window.show();
    // Told in place of the day, naming the file.
    auto* why = window.findChild<QLabel*>(QStringLiteral("listProblem"));
    ASSERT_NE(why, nullptr);
    EXPECT_TRUE(why->text().contains(QDir::toNativeSeparators(folder.file(QStringLiteral("b4.db")))))
        << why->text().toStdString();
    QTest::qWait(20);
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 0);
    EXPECT_EQ(readFile(folder.file(QStringLiteral("b4.db"))), damaged);
    EXPECT_FALSE(session.database.isOpen());
}

// A database that cannot be opened or made at the first start is told once, by the page that
// shows what it could not read, in the window's own look: no message box, no message bar as well.
TEST(MainWindow, ADatabaseThatCannotBeOpenedIsToldOnceInThePage) {
    TestFolder folder;
    // SQLite takes paths of up to 512 bytes.
    QString deep = folder.path();
    while (deep.toUtf8().size() < 600)
        deep += QStringLiteral("/папка-для-данных");
    ASSERT_TRUE(QDir().mkpath(deep));
    writeFile(folder.file(QStringLiteral("taken")), "a file where the data folder would be");
    const struct {
        const char* what;
        QString dataFolder;
        const char* told;
        const char* why;
    } cases[] = {
        {"a path longer than SQLite takes", deep, "Не удалось открыть базу данных",
         "Путь к файлу длиннее 512 байт, а SQLite открывает только пути короче"},
        {"a data folder that cannot be made", folder.file(QStringLiteral("taken/Pelmora")),
         "Не удалось создать папку для базы данных", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppSession session(c.dataFolder);
        MainWindow window(session);
        window.loadDay();
        window.show();
        QTest::qWait(50); // the first frame and what follows it
        auto* why = window.findChild<QLabel*>(QStringLiteral("listProblem"));
        ASSERT_NE(why, nullptr);
        EXPECT_TRUE(why->isVisible());
        EXPECT_TRUE(why->text().startsWith(str(c.told))) << why->text().toStdString();
        EXPECT_TRUE(why->text().contains(str(c.why))) << why->text().toStdString();
        EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 0);
        StatusMessages* bars = StatusMessages::of(&window);
        EXPECT_EQ(bars->currentText(), QString());
        EXPECT_EQ(bars->pendingCount(), 0);
    }
}

TEST(MainWindow, ADamagedRowIsReadAsZeroAndToldOnceTheDiaryStays) {
    TestFolder folder;
    const std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());
    {
        // Opened on its own to write past the program's own saving, and closed at the end of the
        // block before the session starts.
        DatabaseFile file(folder.path());
        // Another program left an empty kcal: the file itself is sound.
        Sql::rawUpdate(
            file.connection(),
            QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) values "
                           "(?, 0, 100, 'Хлеб', 8, 1, 48, 240), (?, 2, 150, 'Гречка', 4, 1, 22, null)"),
            {QVariant::fromValue<qint64>(today), QVariant::fromValue<qint64>(today)});
        // SQLite itself finds nothing wrong, so what follows is about one unreadable value, not a
        // broken file.
        ASSERT_EQ(file.connection().execAndGet("pragma integrity_check").getString(), "ok");
    }
    AppSession session(folder.path());
    session.day.show(today);
    MainWindow window(session);
    window.loadDay();
    window.show();
    StatusMessages* bars = StatusMessages::of(&window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !bars->currentText().isEmpty(); }));
    const QString told = bars->currentText();
    EXPECT_EQ(told, QStringLiteral("В базе данных «b4.db» повреждена запись «Гречка» за %1 — значение «ккал» "
                                   "не читается и принято за 0.")
                        .arg(DayArithmetic::calendarDate(today).toString(QStringLiteral("dd.MM.yyyy"))));
    // One bad value is told in a passing bar; the dialog about the whole database stays away.
    EXPECT_EQ(window.findChild<QMessageBox*>(QStringLiteral("databaseProblem")), nullptr);
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("dayContent")), nullptr);
    // Both rows are still there, and this further load is also one that must not repeat the
    // message.
    EXPECT_EQ(session.day.load().entries.size(), 2);

    // Told once: the next loads of the day say nothing more.
    bars->expireCurrent();
    QCoreApplication::processEvents();
    EXPECT_EQ(bars->currentText(), QString());
    EXPECT_EQ(bars->pendingCount(), 0);
}
