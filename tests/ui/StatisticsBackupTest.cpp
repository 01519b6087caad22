// The side menu's statistics, backup and restore, through the real window.

#include "AnsweringChooser.h"
#include "MenuTaps.h"
#include "TestSupport.h"
#include "WorkWait.h"
#include "core/app/DayArithmetic.h"
#include "core/backup/BackupFileCheck.h"
#include "core/backup/DatabaseBackup.h"
#include "core/shopping/PrintedPages.h"
#include "core/stats/DiaryStatistics.h"
#include "core/stats/StatisticsTexts.h"
#include "core/store/SqlAccess.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/OnDemandModule.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/shopping/PagePrinter.h"
#include "ui/state/AppSession.h"
#include "ui/stats/CaloriesChart.h"
#include "ui/stats/ChartStyle.h"
#include "ui/stats/StatisticsPage.h"
#include "ui/stats/WeightChart.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

namespace {

// A whole program on a folder of its own. The members are built in this order and destroyed in
// reverse: the session needs the folder and the window needs the session, so the window goes first
// and the folder last.
struct Program {
    TestFolder folder;
    AppSession session{folder.path()};
    MainWindow window{session};
    // Read once, so the day on screen and the rows placed at today - n count from the same number
    // even when midnight passes during a test.
    std::int64_t today = DayArithmetic::dayNumber(QDateTime::currentDateTime());

    Program() {
        session.day.show(today);
        session.profile.load();
        window.show();
    }
    // Inserts the row by SQL, past session.stores; only day, weight and calo vary, the rest is
    // fixed. The day is wrapped as qint64 because std::int64_t may be long, from which QVariant
    // has no unambiguous conversion.
    void eat(std::int64_t day, double weight, double calo) {
        Sql::rawUpdate(session.database.connection(),
                       QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, 2, ?, 'Суп', 1, 1, 1, ?)"),
                       {QVariant::fromValue<qint64>(day), weight, calo});
    }
    // Goes through the real side menu, as a user does, and expects the menu to be shut again once
    // the item is tapped.
    void tapMenuItem(const char* objectName) {
        tapSideMenuItem(*window.homeScreen(), objectName);
        EXPECT_FALSE(window.homeScreen()->sideMenu()->isOpen());
    }
    // The cast is unchecked: it holds only while the plan tab is page 0. The count is for the day
    // on screen, not for the whole database.
    int dayEntryCount() {
        return static_cast<PlanTabPage*>(window.homeScreen()->page(0))->body()->dayEntries().count();
    }
    // The message now on screen, empty when there is none. A test that checks several in a row
    // expires the old one first, or it could pass for the new one.
    QString lastMessage() { return StatusMessages::of(&window)->currentText(); }
};

} // namespace

// The charts and the print dialog come from a module loaded at their first use. Without it (a
// broken installation) each says why, and the figures in words stay.
TEST(StatisticsPage, WithoutTheChartsModuleTheChartsAndPrintingSayWhy) {
    // One folder serves both cases: its root has no module at all, and its subfolder has a file of
    // the right name that is no library.
    TestFolder modules;
    QFile damaged(QDir(modules.path()).filePath(QStringLiteral("damaged/pelmora-ondemand.so")));
    // QFile creates a missing file but not its folder, so the folder has to come first.
    ASSERT_TRUE(QDir(modules.path()).mkpath(QStringLiteral("damaged")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a module");
    damaged.close();
    // The two texts differ in what they name: a missing module is told by its file name, an
    // unloadable one by its full path.
    const struct {
        QString folder;
        QString problem;
    } cases[] = {
        {modules.path(), QStringLiteral("не найден модуль pelmora-ondemand.so. Переустановите Pelmora.")},
        {QFileInfo(damaged).absolutePath(), QStringLiteral("не загружается модуль ") +
                                                QFileInfo(damaged).absoluteFilePath() +
                                                QStringLiteral(". Переустановите Pelmora.")},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.folder.toStdString());
        // The call hands back the folder used until now; it is set again after the case, as the
        // setting outlives the Program below.
        const QString builtIn = OnDemandModule::setFolderForTests(each.folder);
        {
            // The inner block destroys the window and its pages before the folder is put back, so
            // this case runs wholly with the broken one.
            Program program;
            program.eat(program.today, 100, 1500);
            program.tapMenuItem("statisticsItem");
            const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&program.window);
            ASSERT_EQ(pages.size(), 1);
            auto* page = qobject_cast<StatisticsPage*>(pages.first());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->caloriesChart()->canvas(), nullptr);
            auto* missing = page->caloriesChart()->findChild<QLabel*>(QStringLiteral("chartMissing"));
            ASSERT_NE(missing, nullptr);
            EXPECT_EQ(missing->text(), QStringLiteral("Не удалось показать график: ") + each.problem);
            // The bar count comes from the figures and not from the drawing, so it is right even
            // with no canvas.
            EXPECT_EQ(page->caloriesChart()->barsWithin(), 1);
            EXPECT_TRUE(
                page->caloriesSummary()->text().contains(QStringLiteral("Среднее за день: 1500 Ккал")))
                << page->caloriesSummary()->text().toStdString();

            // Printing needs the same module: no dialog comes back, and the reason goes to the
            // window's message instead of a label.
            EXPECT_EQ(PagePrinter::print(page, PrintedPages::entryList(QStringLiteral("План"), {})), nullptr);
            EXPECT_EQ(program.lastMessage(), QStringLiteral("Печать недоступна: ") + each.problem);
        }
        OnDemandModule::setFolderForTests(builtIn);
    }
    // The two failures must not stick: with the usual folder back, the module loads in this same
    // process.
    EXPECT_NE(OnDemandModule::parts(), nullptr);
}

// The figures are chosen so that each rule shows: 2300 and 1300 kcal fall in the 30 days, one over
// the limit of 1800 and one under, with their mean exactly on it; 1000 kcal a hundred days ago
// counts only in the year.
TEST(StatisticsPage, OpensFromTheMenuAndTellsTheFiguresInWords) {
    Program program;
    Profile profile = program.session.profile.get();
    profile.autoCalo = 0;
    profile.limitCalo = 1800;
    program.session.stores.profile.saveProfile(profile);
    program.session.profile.load();
    const double limit = 1800;
    program.eat(program.today - 2, 100, limit + 500); // over the limit
    program.eat(program.today - 1, 100, limit - 500);
    program.eat(program.today - 100, 100, 1000); // only in the year
    // "or replace" lets the insert through should the day already have its row in notes.
    Sql::rawUpdate(
        program.session.database.connection(),
        QStringLiteral("insert or replace into notes (day, weight, water, note) values (?, 70, 0, ''), "
                       "(?, 69, 0, '')"),
        {QVariant::fromValue<qint64>(program.today - 3), QVariant::fromValue<qint64>(program.today)});

    program.tapMenuItem("statisticsItem");
    const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&program.window);
    ASSERT_EQ(pages.size(), 1);
    auto* page = qobject_cast<StatisticsPage*>(pages.first());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->range(), StatsRange::Days30);
    EXPECT_TRUE(page->rangeButton(StatsRange::Days30)->isChecked());

    // Days without entries are left out: the text says 2 days, not 30. 2300 is over 1800 and 1300
    // is within it, hence 1 of 2.
    const QString within = QStringLiteral("В пределах лимита: 1 из 2 дней");
    EXPECT_TRUE(page->caloriesSummary()->text().contains(within))
        << page->caloriesSummary()->text().toStdString();
    // (2300 + 1300) / 2 = 1800, which happens to equal the limit; a mean over all 30 days would
    // give 120.
    EXPECT_TRUE(page->caloriesSummary()->text().contains(
        QStringLiteral("Среднее за день: %1 Ккал").arg(QString::number(static_cast<qint64>(limit)))));
    EXPECT_EQ(page->caloriesChart()->barsWithin(), 1);
    EXPECT_EQ(page->caloriesChart()->barsOver(), 1);
    // One point for each weighing, two here, however many days the range has. In the trend below,
    // 0.271 is 1 − 0.9³, applied to the drop of 1 kg over three days.
    EXPECT_EQ(page->weightChart()->pointCount(), 2);
    // Trend: 70, then three days later 70 − 0.271 = 69.729.
    EXPECT_TRUE(page->weightSummary()->text().startsWith(str("−0.3 кг за 30 дней")))
        << page->weightSummary()->text().toStdString();
    // A screen reader can't read the bars, so the chart carries the same words as its description.
    EXPECT_EQ(page->caloriesChart()->accessibleDescription(), page->caloriesSummary()->text());

    QTest::mouseClick(page->rangeButton(StatsRange::Year), Qt::LeftButton);
    EXPECT_EQ(page->range(), StatsRange::Year);
    EXPECT_TRUE(page->caloriesSummary()->text().contains(QStringLiteral("из 3 дней")));
    // A year is drawn in buckets of four days: the last two days share one, at their mean, the limit.
    EXPECT_EQ(page->caloriesChart()->barsWithin(), 2);
    // A bar exactly at the limit is within it: the shared bucket stands at 1800, so the day of
    // 2300 no longer shows as over. The words above still count single days, three of them.
    EXPECT_EQ(page->caloriesChart()->barsOver(), 0);

    QTest::keyClick(page, Qt::Key_Escape);
    // Lets the event loop run, so that whatever closing put off is done before the open pages are
    // listed.
    QTest::qWait(1);
    EXPECT_TRUE(FullPageOverlay::openPages(&program.window).isEmpty());
}

// The backup holds one entry and the first limit. The diary then moves on to three entries and a
// limit of 1234, so the restore has to undo both, and the tab and the session must show it with no
// reload by the test.
TEST(BackupActions, BackupThenRestoreFromTheMenuReloadsTheTabs) {
    Program program;
    program.eat(program.today, 200, 100);
    ASSERT_EQ(program.dayEntryCount(), 1);

    // Stands in for the file dialog: it gives back the answer, counts how often it was asked and
    // keeps the path that was suggested.
    AnsweringChooser chooser;
    TestFolder out;
    const QString backup = out.file(QStringLiteral("pelmora-backup.db"));
    chooser.answer = backup;
    program.tapMenuItem("backupItem");
    // The copy is written in the background, so the file and the message can be checked only after
    // this wait.
    ASSERT_TRUE(waitForBackgroundWork(&program.window));
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_TRUE(QFileInfo(chooser.suggestedPath).fileName().startsWith(QStringLiteral("pelmora-backup-")));
    EXPECT_TRUE(BackupFileCheck::problem(backup).isEmpty());
    EXPECT_TRUE(program.lastMessage().contains(QDir::toNativeSeparators(backup)))
        << program.lastMessage().toStdString();

    // Two more entries and a new limit after the backup.
    program.eat(program.today, 100, 50);
    program.eat(program.today, 100, 60);
    const std::int64_t originalLimit = program.session.profile.get().limitCalo;
    // If the limit were 1234 from the start, the check after the restore would prove nothing.
    ASSERT_NE(originalLimit, 1234);
    Profile changed = program.session.profile.get();
    changed.autoCalo = 0;
    changed.limitCalo = 1234;
    program.session.stores.profile.saveProfile(changed);
    program.session.profile.load();
    ASSERT_EQ(program.dayEntryCount(), 3);
    ASSERT_EQ(program.session.profile.get().limitCalo, 1234);

    program.tapMenuItem("restoreItem");
    // Restoring has two background steps: the file is checked first and only then does the
    // question come. The second wait, after «yes», is for the restore itself.
    ASSERT_TRUE(waitForBackgroundWork(&program.window));
    const QList<QuestionDialog*> questions = ModalOverlay::openOf<QuestionDialog>(&program.window);
    ASSERT_EQ(questions.size(), 1);
    QTest::mouseClick(questions.first()->findChild<QPushButton*>(QStringLiteral("yesButton")),
                      Qt::LeftButton);
    ASSERT_TRUE(waitForBackgroundWork(&program.window));
    QTest::qWait(1);

    EXPECT_EQ(program.dayEntryCount(), 1);
    EXPECT_EQ(program.session.profile.get().limitCalo, originalLimit);
    // The data replaced by the restore is kept: exactly one copy of it stays beside the database.
    EXPECT_EQ(
        QDir(program.session.database.folder()).entryList({QStringLiteral("b4-before-restore-*.db")}).size(),
        1);
}

// Each file fails a different check, from the crudest to the finest. In every case the refusal
// comes with no question asked, and the program's database stays the same to the byte.
TEST(BackupActions, ABadFileIsRefusedBeforeTheQuestion) {
    Program program;
    AnsweringChooser chooser;
    TestFolder files;
    writeFile(files.file(QStringLiteral("diary.txt")), QByteArrayLiteral("breakfast: porridge\n"));
    const QString good = files.file(QStringLiteral("good.db"));
    ASSERT_TRUE(DatabaseBackup::write(program.session.database.connection(), good).ok);
    // Only bytes 8192 to 12287 are overwritten. SQLite's header at the start of the file stays
    // whole, so the file still passes for a database and the damage has to be found deeper in.
    QByteArray damaged = readFile(good);
    for (qsizetype i = 2 * 4096; i < 3 * 4096 && i < damaged.size(); ++i)
        damaged[i] = char(0xA5);
    writeFile(files.file(QStringLiteral("damaged.db")), damaged);
    const QString words = files.file(QStringLiteral("words.db"));
    ASSERT_TRUE(QFile::copy(good, words));
    {
        // SQLite stores text even in a numeric column, so this file is sound as a database and
        // only the program can't read the value. One row is changed, hence «строк: 1». The block
        // closes the connection before the file is offered.
        SQLite::Database other(words.toStdString(), SQLite::OPEN_READWRITE);
        other.exec("update food set calo = 'много' where id = (select min(id) from food)");
    }
    const QByteArray before = readFile(program.session.database.path());

    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {files.file(QStringLiteral("diary.txt")), "это не база данных SQLite"},
        {program.session.database.path(), "это и есть текущая база данных программы"},
        {files.file(QStringLiteral("damaged.db")), "повреждена"},
        {words, "значение «ккал» в основных продуктах программа не прочтёт (строк: 1)"},
    };
    for (const auto& c : cases) {
        chooser.answer = c.path;
        // Without this the message of the case before could still be on screen and be taken for
        // this one.
        StatusMessages::of(&program.window)->expireCurrent();
        program.tapMenuItem("restoreItem");
        ASSERT_TRUE(waitForBackgroundWork(&program.window));
        EXPECT_TRUE(ModalOverlay::openOf<QuestionDialog>(&program.window).isEmpty())
            << c.reason; // no question
        // Case is ignored because the reason may open a sentence in the message and so start with
        // a capital.
        EXPECT_TRUE(program.lastMessage().contains(str(c.reason), Qt::CaseInsensitive))
            << program.lastMessage().toStdString();
        // The file and one short sentence under the title, not SQLite's report.
        EXPECT_LE(program.lastMessage().count(u'\n'), 2) << program.lastMessage().toStdString();
        EXPECT_LT(program.lastMessage().size(), 250) << program.lastMessage().toStdString();
        EXPECT_EQ(readFile(program.session.database.path()), before);
    }

    // A cancelled dialog does nothing at all.
    chooser.answer.clear();
    // The cases above have already raised the count; from zero, 2 means that each of the two items
    // asked once.
    chooser.asked = 0;
    StatusMessages::of(&program.window)->expireCurrent();
    program.tapMenuItem("backupItem");
    program.tapMenuItem("restoreItem");
    EXPECT_EQ(chooser.asked, 2);
    EXPECT_TRUE(program.lastMessage().isEmpty());
}

// A restore that takes its time (here it waits for another program's lock on the database) runs
// off the window's thread: the window goes on with its events behind the progress dialog, whose
// «Отменить» stops the work at once and leaves everything as it was.
TEST(BackupActions, ALongRestoreKeepsTheWindowGoingAndCanBeCancelled) {
    // The backup has one entry and the diary two, so the count at the end tells a cancelled
    // restore (2) from one that went through (1).
    Program program;
    program.eat(program.today, 200, 100);
    TestFolder files;
    const QString backup = files.file(QStringLiteral("backup.db"));
    ASSERT_TRUE(DatabaseBackup::write(program.session.database.connection(), backup).ok);
    program.eat(program.today, 100, 50);
    const QByteArray before = readFile(program.session.database.path());
    AnsweringChooser chooser(backup);

    program.tapMenuItem("restoreItem");
    ASSERT_TRUE(waitForBackgroundWork(&program.window));
    const QList<QuestionDialog*> questions = ModalOverlay::openOf<QuestionDialog>(&program.window);
    ASSERT_EQ(questions.size(), 1);

    // The lock is taken only once the question is open, so it is the restore that meets it and not
    // the check of the file. The insert stays uncommitted until the ROLLBACK below.
    SQLite::Database other(program.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");
    other.exec("insert into food2 (name, prote, fat, carb, calo) values ('Чужой', 1, 2, 3, 4)");
    QTest::mouseClick(questions.first()->findChild<QPushButton*>(QStringLiteral("yesButton")),
                      Qt::LeftButton);

    // Looked for with no wait in between: the dialog must be there as soon as the click returns.
    const QList<ProgressDialog*> shown = ModalOverlay::openOf<ProgressDialog>(&program.window);
    ASSERT_EQ(shown.size(), 1);
    ProgressDialog* progress = shown.first();
    auto* cancel = progress->findChild<QPushButton*>(QStringLiteral("cancelButton"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(cancel->isVisible());
    // The window's own timers run while the restore waits.
    int ticks = 0;
    // The timer fires only when this thread handles its events; ten ticks of 10 ms mean it was
    // free for about a tenth of a second while the restore waited.
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(10);
    // The step is told from the working thread and arrives through this thread's events, so it is
    // waited for and not read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return progress->stepText() == QStringLiteral("Ожидание: база данных занята другой программой");
        },
        3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 10; }, 3000));
    EXPECT_FALSE(progress->isClosed());

    QElapsedTimer stopping;
    stopping.start();
    // Escape is «Отменить», as a second press of it is nothing more.
    QTest::keyClick(progress, Qt::Key_Escape);
    // The first Escape already disables the button, so the click that follows can't ask for a
    // second stop.
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitForBackgroundWork(&program.window, 3000));
    EXPECT_LT(stopping.elapsed(), 2000); // at once, not when the wait for the lock ends
    // The lock is let go only after the work has ended, so the end came from the cancel and not
    // from a free database. The rollback also drops the foreign row, which the comparison of bytes
    // below relies on.
    other.exec("ROLLBACK");
    EXPECT_TRUE(ModalOverlay::openOf<ProgressDialog>(&program.window).isEmpty());
    EXPECT_EQ(program.lastMessage(),
              QStringLiteral("Восстановление из копии отменено: данные программы не изменены."));
    EXPECT_EQ(readFile(program.session.database.path()), before);
    // Hidden is needed for names that start with a dot, which QDir leaves out otherwise;
    // AllEntries covers folders as well. Neither a copy of the old data nor a working file may
    // remain.
    EXPECT_EQ(QDir(program.session.database.folder())
                  .entryList({QStringLiteral("b4-before-restore-*"), QStringLiteral(".restore-*")},
                             QDir::AllEntries | QDir::Hidden),
              QStringList());
    EXPECT_EQ(program.dayEntryCount(), 2);
}

// HOME points to an empty folder while the test runs, so the documents folder doesn't exist until
// the program makes it and the user's real one is not touched.
TEST(BackupActions, TheBackupIsOfferedInTheDocumentsFolderEvenWhenItIsMissing) {
    TestFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // On Linux Qt reads the names of the user's folders from a file in the config folder. With an
    // empty one it falls back to the default under HOME.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.file(QStringLiteral(".config"))));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    {
        // The chooser has no answer, which is a cancelled dialog: the folder is made for the
        // suggestion alone, before any file is chosen. The block ends the program before the
        // variables are put back.
        Program program;
        AnsweringChooser chooser;
        program.tapMenuItem("backupItem");
        EXPECT_EQ(QFileInfo(chooser.suggestedPath).absolutePath(), documents);
        EXPECT_TRUE(QFileInfo(documents).isDir()) << documents.toStdString();
        EXPECT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    }
    qputenv("HOME", oldHome);
    // qgetenv gives an empty value for an unset variable too, so an empty one is removed again and
    // not left behind as set.
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

namespace {

// Null when the chart has no canvas, as without the module, or when the canvas is not a chart
// view.
QChartView* chartView(const ChartPanel* chart) {
    return qobject_cast<QChartView*>(chart->canvas());
}

// Strong red with little green and blue: (255, 0, 0) passes, while white and light grey fail on
// green. The margins leave room for smoothed edges.
bool reddish(QRgb pixel) {
    return qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// Red pixels in a small column around a point of the chart.
int redAround(const QImage& image, QPoint at, int up, int down) {
    // The column is three pixels wide and up + down + 1 high: 2 and 2, or 3 and 1, both give 15
    // pixels. Points outside the image are skipped, since pixel() is not valid there, and so count
    // as not red.
    int red = 0;
    for (int x = at.x() - 1; x <= at.x() + 1; ++x) {
        for (int y = at.y() - up; y <= at.y() + down; ++y) {
            if (image.rect().contains(x, y) && reddish(image.pixel(x, y)))
                ++red;
        }
    }
    return red;
}

} // namespace

// A limit of 0 means there is none, and not that every day exceeds it: both days count as within,
// and the text names no limit. The mean is still told, (1200 + 2400) / 2 = 1800.
TEST(StatisticsPage, WithoutALimitNoDayIsCountedAgainstIt) {
    Program program;
    Profile profile = program.session.profile.get();
    profile.autoCalo = 0;
    profile.limitCalo = 0; // as a new user's profile
    program.session.stores.profile.saveProfile(profile);
    program.session.profile.load();
    ASSERT_EQ(program.session.profile.get().limitCalo, 0);
    program.eat(program.today - 1, 100, 1200);
    program.eat(program.today - 3, 100, 2400);

    // The page is never opened here: its texts and bars are ready once it is constructed.
    StatisticsPage page(&program.window, program.session);
    const QString summary = page.caloriesSummary()->text();
    EXPECT_TRUE(summary.contains(StatisticsTexts::noLimit())) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Среднее за день: 1800 Ккал"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("В пределах лимита"))) << summary.toStdString();
    EXPECT_FALSE(summary.contains(QStringLiteral("Лимит: 0"))) << summary.toStdString();
    EXPECT_EQ(page.caloriesChart()->barsOver(), 0);
    EXPECT_EQ(page.caloriesChart()->barsWithin(), 2);
    QStringList series;
    for (QAbstractSeries* s : chartView(page.caloriesChart())->chart()->series())
        series << s->name();
    EXPECT_EQ(series, QStringList{QStringLiteral("Калории")}) << "no limit line, nothing over it";
}

TEST(StatisticsPage, TheCalorieChartDrawsOnlyBarsAndItsDatesEndToday) {
    Program program;
    Profile profile = program.session.profile.get();
    profile.autoCalo = 0;
    profile.limitCalo = 1800;
    program.session.stores.profile.saveProfile(profile);
    program.session.profile.load();
    program.eat(program.today - 20, 100, 2600); // over the limit: red
    program.eat(program.today - 2, 100, 900);

    auto* page = new StatisticsPage(&program.window, program.session);
    // The base class has to be named, because StatisticsPage has a static open() of its own that
    // hides this one.
    page->FullPageOverlay::open();
    QChart* chart = chartView(page->caloriesChart())->chart();
    const QList<QAbstractAxis*> dates = chart->axes(Qt::Horizontal);
    ASSERT_EQ(dates.size(), 1);
    auto* axis = qobject_cast<QDateTimeAxis*>(dates.first());
    ASSERT_NE(axis, nullptr);
    const QDate today = DayArithmetic::calendarDate(program.today);
    EXPECT_EQ(axis->max().date(), today) << "the axis ends today, not tomorrow";
    // Thirty days with today among them, so the first is 29 days back.
    EXPECT_EQ(axis->min().date(), today.addDays(-29));
    EXPECT_EQ(axis->max().toString(axis->format()), today.toString(QStringLiteral("dd.MM")));

    // Along the axis between the bars the chart is empty: no thin red line where days have none.
    QChartView* view = chartView(page->caloriesChart());
    // A set size, then the pending events, so that the chart is laid out anew before it is grabbed
    // and the positions worked out later match the image.
    view->resize(430, 260);
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    QAbstractSeries* over = nullptr;
    for (QAbstractSeries* s : chart->series())
        over = s->name() == QStringLiteral("Сверх лимита") ? s : over;
    ASSERT_NE(over, nullptr);
    // Turns a day and its kcal into a point of the picture: from the chart's values to its scene,
    // then to the view. The series is passed because its axes set the scale.
    auto at = [&](std::int64_t day, double kcal) {
        const DayRange range = StatsRanges::span(StatsRange::Days30, program.today, program.today);
        return view->mapFromScene(chart->mapToPosition(QPointF(ChartStyle::dayX(range, day), kcal), over));
    };
    // 1300 is half of 2600, the middle of the bar, and it lies below the limit of 1800: a day over
    // the limit is red there too, not only in the part above.
    EXPECT_GT(redAround(image, at(program.today - 20, 1300), 2, 2), 0) << "the red bar is seen";
    // Three days with no entries, one before the red bar and two between the bars. Three pixels
    // above the zero line and one below would catch a line drawn along it.
    for (const std::int64_t empty : {program.today - 25, program.today - 10, program.today - 5})
        EXPECT_EQ(redAround(image, at(empty, 0), 3, 1), 0) << "day " << program.today - empty << " ago";
    page->close();
}

TEST(StatisticsPage, TheRangesAreRadioButtonsChosenByArrows) {
    Program program;
    // Only the active window has a focus widget, and both the focus check and the arrow keys below
    // depend on it.
    program.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window));
    auto* page = StatisticsPage::open(&program.window, program.session);
    for (const StatsRange range : StatsRanges::all) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(page->rangeButton(range));
        EXPECT_EQ(face->role(), QAccessible::RadioButton) << StatsRanges::label(range).toStdString();
        EXPECT_EQ(face->text(QAccessible::Name), StatsRanges::label(range));
        EXPECT_EQ(face->state().checked, range == StatsRange::Days30);
    }
    EXPECT_EQ(QApplication::focusWidget(), page->rangeButton(StatsRange::Days30));
    // The key goes to whatever has the focus. The next press reaches Year only if this one moved
    // the focus along with the choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(page->range(), StatsRange::Days90);
    EXPECT_TRUE(page->rangeButton(StatsRange::Days90)->isChecked());
    EXPECT_FALSE(page->rangeButton(StatsRange::Days30)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(page->range(), StatsRange::Year);
    page->close();
}
