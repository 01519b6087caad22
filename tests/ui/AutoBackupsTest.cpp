// The automatic copies through the session and the real window: the day's copy, the copy before a
// delete of many rows and before a restore, the list «Восстановить из копии» offers, the settings.

#include "AnsweringChooser.h"
#include "FullDisk.h"
#include "MenuTaps.h"
#include "ProgramRun.h"
#include "TestSession.h"
#include "WorkWait.h"
#include "core/app/DayArithmetic.h"
#include "core/backup/AutoBackupCopies.h"
#include "core/backup/AutoBackupSettings.h"
#include "core/backup/BackupSummary.h"
#include "core/store/SqlAccess.h"
#include "ui/backup/AutoBackupDialog.h"
#include "ui/backup/BackupCopyList.h"
#include "ui/backup/RestoreChoiceDialog.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A fixed moment handed to startDaily, so the day rules are tested without the real clock. The
// other starts are counted from it: 09:14 plus 6 hours is 15:14 on the same date, plus one day is
// the next date.
const QDateTime copyMorning(QDate(2027, 1, 12), QTime(9, 14));

// The program's window over a session whose automatic copies are on, as a user's are.
struct CopiesApp {
    // The order of these three members matters: the session exists before the reference and the
    // window that use it, and the window is destroyed before the session.
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    CopiesApp() {
        session.autoBackups.setEnabled(true);
        // Opens the database. Without this call startDaily would begin no copy, as the unopened
        // session in the first test shows.
        session.database.connection();
        window.show();
    }
    QString folder() const { return session.autoBackups.folder(); }
    QList<AutoBackupCopies::Copy> copies() const { return AutoBackupCopies::list(folder()); }
    // True means that no copy is running, which also holds when none was begun. A test therefore
    // still has to count the copies or look for the reported problem.
    bool waitForDailyCopy() {
        return QTest::qWaitFor([this] { return !session.autoBackups.isRunning(); }, 20000);
    }
    // The table name is joined into the statement because SQL cannot bind an identifier as a
    // parameter, so callers pass literals. A count without grouping gives one row even for an
    // empty table, so first() has a row to take.
    int rows(const char* table) {
        return Sql::rawQuery(session.database.connection(),
                             QStringLiteral("select count(*) as n from ") + QString::fromLatin1(table))
            .first()
            .value(QStringLiteral("n"))
            .toInt();
    }
    // Writes straight into the table, past the stores and pages, with fixed amounts and slot 2.
    // Tests that use it vary the day, which is what the summary of a copy counts.
    void eat(std::int64_t day, const char* name) {
        Sql::rawUpdate(session.database.connection(),
                       QStringLiteral("insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                      "values (?, 2, 100, ?, 1, 1, 1, 100)"),
                       {QVariant::fromValue<qint64>(day), str(name)});
    }
    // The index and the Page type have to agree: the cast gives null for a page of another type,
    // and the callers use the result unchecked.
    template <typename Page>
    Page* tab(int index) {
        window.homeScreen()->showTab(index);
        return qobject_cast<Page*>(window.homeScreen()->page(index));
    }
    void tapMenuItem(const char* objectName) { tapSideMenuItem(*window.homeScreen(), objectName); }
    // Takes the last of the open dialogs of this type as the top one and gives null when there is
    // none, so callers can also use it to check that a dialog has gone.
    template <typename Dialog>
    Dialog* top() {
        const QList<Dialog*> open = ModalOverlay::openOf<Dialog>(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
    // A failed assertion here leaves this helper but not the calling test, which goes on to its
    // own checks; the button's name in the message tells which answer had no question.
    void answer(const char* button) {
        auto* question = top<QuestionDialog>();
        ASSERT_NE(question, nullptr) << button;
        QTest::mouseClick(question->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    QString message() { return StatusMessages::of(&window)->currentText(); }
};

} // namespace

TEST(AutoBackups, AStartMakesOneCopyADayWhereTheSettingsSay) {
    CopiesApp app;
    const QString defaultFolder = app.folder();
    ASSERT_EQ(defaultFolder, QDir(app.session.database.folder()).filePath(QStringLiteral("backups")));
    // The rows share one session and run in this order, so each count includes the copies of the
    // rows before it.
    const struct {
        const char* what;
        QDateTime now;
        int copies; // in the default folder afterwards
    } starts[] = {
        {"the day's first start", copyMorning, 1},
        {"a later start that day", copyMorning.addSecs(6 * 3600), 1},
        {"the next day", copyMorning.addDays(1), 2},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        app.session.autoBackups.startDaily(start.now);
        ASSERT_TRUE(app.waitForDailyCopy());
        EXPECT_EQ(app.copies().size(), start.copies);
    }
    // The list is ordered newest first, so the copy of the second day stands ahead of that of the
    // first.
    EXPECT_EQ(app.copies().first().made, copyMorning.addDays(1));

    // Off: no copy, on a new day either.
    app.session.autoBackups.setEnabled(false);
    // This day has no copy yet, so the unchanged count of two comes from the setting and not from
    // the once-a-day rule.
    app.session.autoBackups.startDaily(copyMorning.addDays(2));
    EXPECT_FALSE(app.session.autoBackups.isRunning());
    EXPECT_EQ(app.copies().size(), 2);

    // Another folder, as a later run reads it from the settings.
    TestFolder synced;
    app.session.autoBackups.setEnabled(true);
    app.session.autoBackups.setFolder(synced.path());
    // A second session on the same data folder knows of the new copies folder just through what
    // the first one stored.
    AppSession later(app.session.database.folder());
    later.database.connection();
    ASSERT_TRUE(later.autoBackups.enabled());
    ASSERT_EQ(later.autoBackups.folder(), synced.path());
    later.autoBackups.startDaily(copyMorning.addDays(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !later.autoBackups.isRunning(); }, 20000));
    EXPECT_EQ(AutoBackupCopies::list(synced.path()).size(), 1);
    // Choosing another folder neither moves nor removes the copies already made in the old one.
    EXPECT_EQ(AutoBackupCopies::list(defaultFolder).size(), 2);

    // A database that is not open has nothing to copy: no copy is even begun.
    TestFolder fresh;
    AppSession unopened(fresh.path());
    unopened.autoBackups.startDaily(copyMorning);
    EXPECT_FALSE(unopened.autoBackups.isRunning());
    // The refusal comes before the copies folder is created, so nothing is left on the disk.
    EXPECT_FALSE(QFileInfo::exists(unopened.autoBackups.folder()));
}

TEST(AutoBackups, ADiskWithoutRoomIsToldOnceARun) {
    CopiesApp app;
    // No copy has been made in this session yet, so the test creates the folder itself before
    // limiting the room in it.
    QDir().mkpath(app.folder());
    const FullDisk full(app.folder(), 0);
    // Connected before the first start, so that the first report is counted as well.
    QSignalSpy told(&app.session.autoBackups, &AutoBackups::problem);
    // Three different days, because a second start on a day that has its copy would have nothing
    // to make. Each of the three attempts fails, yet one report is expected.
    for (int day = 0; day < 3; ++day) {
        app.session.autoBackups.startDaily(copyMorning.addDays(day));
        ASSERT_TRUE(app.waitForDailyCopy());
    }
    ASSERT_EQ(told.size(), 1);
    // The outer first() is the first emission of the signal, the inner one its first argument, the
    // text for the user.
    EXPECT_EQ(told.first().first().toString(),
              str("Нет места для автоматической копии в папке %1: диск заполнен.")
                  .arg(QDir::toNativeSeparators(app.folder())));
    EXPECT_TRUE(app.copies().isEmpty());
}

// Each delete of many rows at once makes its copy first, behind a progress dialog: the copy holds
// what the delete removes.
TEST(AutoBackups, ADeleteOfManyRowsMakesACopyFirst) {
    CopiesApp app;
    TemplateName ration;
    ration.name = str("Будни");
    app.session.stores.rations.createRation(ration, {makeEat(str("Каша"), 200, 3, 2, 15, 90)});
    ration.name = str("Выходные");
    app.session.stores.rations.createRation(ration, {});
    Name4 recipe;
    recipe.name = str("Сырники");
    app.session.stores.recipes.createRecipe(recipe, {makeEat(str("Творог"), 300, 18, 5, 3, 121)});
    app.session.stores.products.insertProductsInChunks(
        ProductStore::Table::Own,
        {makeEat(str("Мой хлеб"), 100, 8, 1, 50, 250), makeEat(str("Мой сыр"), 100, 25, 30, 0, 370)});

    // Each row pairs a delete with the table it empties and with the figure of a copy's summary
    // that counts the same rows. The deletes run one after another in one window.
    const struct {
        const char* what;
        const char* table;
        std::function<void()> remove;
        std::function<int(const BackupSummary::Contents&)> inCopy;
    } deletes[] = {
        {"the rations chosen", "name2",
         [&] {
             auto* list = app.tab<RationsListPage>(1);
             list->setSelectionMode(true);
             // Both rations are marked, so the table has to be empty afterwards; the recipes below
             // need one mark for their single row.
             list->tapRow(0);
             list->tapRow(1);
             list->deleteSelected();
         },
         [](const BackupSummary::Contents& c) { return c.rations; }},
        {"the recipes chosen", "name4",
         [&] {
             auto* list = app.tab<RecipesListPage>(3);
             list->setSelectionMode(true);
             list->tapRow(0);
             list->deleteSelected();
         },
         [](const BackupSummary::Contents& c) { return c.recipes; }},
        {"«Удалить все.» of the own products", "food2",
         [&] {
             auto* page = app.tab<ProductsPage>(4);
             // Switches the page to the user's own products, the ones held in food2, before
             // everything shown is deleted.
             page->chooseTable(false);
             page->deleteAll();
             // Deleting all asks first, and the copy begins after this answer. The two deletes of
             // chosen rows above go on without a question.
             app.answer("yesButton");
         },
         [](const BackupSummary::Contents& c) { return c.ownProducts; }},
    };
    for (const auto& d : deletes) {
        SCOPED_TRACE(d.what);
        // Counted before the delete: 2 rations, 1 recipe, 2 products. The same number has to be
        // found in the copy.
        const int before = app.rows(d.table);
        ASSERT_GT(before, 0);
        d.remove();
        // Looked for right after the call, with no wait between, so the dialog has to be up as
        // soon as the delete is asked for.
        EXPECT_NE(app.top<ProgressDialog>(), nullptr);
        ASSERT_TRUE(waitForBackgroundWork(&app.window));
        EXPECT_EQ(app.top<ProgressDialog>(), nullptr);
        EXPECT_EQ(app.rows(d.table), 0);
        const QList<AutoBackupCopies::Copy> copies = app.copies();
        ASSERT_FALSE(copies.isEmpty());
        // Copies of one day: the latest stands for the day.
        EXPECT_EQ(copies.size(), 1);
        // A copy taken after the delete would show 0 here instead of the earlier count.
        EXPECT_EQ(d.inCopy(BackupSummary::read(copies.first().path)), before);
    }
}

TEST(AutoBackups, ACopyThatCannotBeMadeAsksBeforeTheDeleteGoesOn) {
    CopiesApp app;
    app.session.stores.products.insertProductsInChunks(ProductStore::Table::Own,
                                                       {makeEat(str("Мой хлеб"), 100, 8, 1, 50, 250)});
    QDir().mkpath(app.folder());
    const FullDisk full(app.folder(), 0);
    auto* page = app.tab<ProductsPage>(4);
    page->chooseTable(false);
    // The refusal comes first, since it leaves the row in place for the second pass to delete.
    for (const char* choice : {"noButton", "yesButton"}) {
        SCOPED_TRACE(choice);
        page->deleteAll();
        // Answers the delete's own question. The copy is tried after that, and its failure brings
        // up the second question, read below.
        app.answer("yesButton");
        ASSERT_TRUE(waitForBackgroundWork(&app.window));
        auto* question = app.top<QuestionDialog>();
        ASSERT_NE(question, nullptr);
        // The beginning gives the reason and the end the question; the folder's path between them
        // is left out of the comparison.
        const QString text = question->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text();
        EXPECT_TRUE(text.startsWith(str("Нет места для автоматической копии"))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(str("Продолжить без копии?"))) << text.toStdString();
        // Nothing may be deleted while the question is open. In the second pass this also shows
        // that «Нет» kept the row.
        EXPECT_EQ(app.rows("food2"), 1);
        app.answer(choice);
    }
    EXPECT_EQ(app.rows("food2"), 0);
    EXPECT_EQ(app.message(), str("Удалены все продукты!"));
}

// «Восстановить из копии» lists the automatic copies with what they hold: a tap on one and «Да»
// restore it, after a copy of what it replaces.
TEST(AutoBackups, ACopyFromTheListIsRestoredInTwoClicks) {
    CopiesApp app;
    // Noon of 11 January 2027 turned into the day number the table stores; the list has to show it
    // again as 11.01.2027.
    const std::int64_t day = DayArithmetic::dayNumber(QDateTime(QDate(2027, 1, 11), QTime(12, 0)));
    app.eat(day, "Каша");
    // Two minutes back, so that the copy made during the restore has a later time and comes first
    // in the list of copies.
    const QDateTime made = QDateTime::currentDateTime().addSecs(-120);
    app.session.autoBackups.startDaily(made);
    ASSERT_TRUE(app.waitForDailyCopy());
    // Added after the copy: the copy holds one day with entries while the database now holds
    // three. These two numbers tell the restored state from the replaced one further down.
    app.eat(day + 1, "Суп");
    app.eat(day + 2, "Борщ");

    app.tapMenuItem("restoreItem");
    auto* choice = app.top<RestoreChoiceDialog>();
    ASSERT_NE(choice, nullptr);
    BackupCopyList* list = choice->list();
    ASSERT_EQ(list->count(), 1);
    // The number of rows is known at once, but what each copy holds is read afterwards, so the
    // row's text is compared when the reading is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isReading(); }, 20000));
    EXPECT_EQ(list->rowText(0), BackupSummary::madeText(made) +
                                    str(" — 1 день с записями, последний 11.01.2027; своих продуктов 0, "
                                        "рецептов 0, рационов 0"));
    EXPECT_EQ(list->row(0)->accessibleName(), list->rowText(0));

    // The first click closes the list and starts background work; the question follows when that
    // work ends. «Да» then starts the restore, which needs a wait of its own.
    QTest::mouseClick(list->row(0), Qt::LeftButton);
    EXPECT_EQ(app.top<RestoreChoiceDialog>(), nullptr);
    ASSERT_TRUE(waitForBackgroundWork(&app.window));
    app.answer("yesButton");
    ASSERT_TRUE(waitForBackgroundWork(&app.window));
    EXPECT_TRUE(app.message().startsWith(str("База данных восстановлена из копии.")))
        << app.message().toStdString();
    // Of the three entries just the one made before the copy is left.
    EXPECT_EQ(app.rows("eat"), 1);

    // What the restore replaced is in the newest copy, made before it.
    const QList<AutoBackupCopies::Copy> copies = app.copies();
    ASSERT_FALSE(copies.isEmpty());
    EXPECT_EQ(BackupSummary::read(copies.first().path).daysWithEntries, 3);

    // «Другой файл…» asks for a file as the menu did before there were copies.
    AnsweringChooser chooser;
    app.tapMenuItem("restoreItem");
    choice = app.top<RestoreChoiceDialog>();
    ASSERT_NE(choice, nullptr);
    QTest::mouseClick(choice->otherFileButton(), Qt::LeftButton);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(app.top<RestoreChoiceDialog>(), nullptr);
}

TEST(AutoBackups, TheSettingsDialogTurnsThemOffAndChoosesTheFolder) {
    CopiesApp app;
    // Days before today: the day the dialog turns copies on in has none yet.
    const QDateTime earlier = QDateTime::currentDateTime().addDays(-3);
    app.session.autoBackups.startDaily(earlier);
    ASSERT_TRUE(app.waitForDailyCopy());

    app.tapMenuItem("autoBackupsItem");
    auto* dialog = app.top<AutoBackupDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->enabledBox()->isChecked());
    EXPECT_EQ(dialog->folderLabel()->text(), str("Папка: ") + QDir::toNativeSeparators(app.folder()));
    EXPECT_EQ(dialog->list()->count(), 1);

    dialog->enabledBox()->click();
    // Read from the data folder and not from the session, which shows that the click stored the
    // choice without a separate save.
    EXPECT_FALSE(AutoBackupSettings::read(app.session.database.folder()).enabled);
    EXPECT_FALSE(app.session.autoBackups.isRunning());
    // Two days ago there was no copy, so a start for that day would make one if copies were still
    // on.
    app.session.autoBackups.startDaily(earlier.addDays(1));
    EXPECT_FALSE(app.session.autoBackups.isRunning());
    // On again: today's copy follows at once.
    dialog->enabledBox()->click();
    EXPECT_TRUE(AutoBackupSettings::read(app.session.database.folder()).enabled);
    ASSERT_TRUE(app.waitForDailyCopy());
    // One copy from three days ago and one from today.
    EXPECT_EQ(AutoBackupCopies::list(app.folder()).size(), 2);
    EXPECT_EQ(dialog->list()->count(), 2);

    TestFolder synced;
    // Just a path: the test does not create this folder, so making the copy has to create it.
    const QString chosen = synced.file(QStringLiteral("Pelmora copies"));
    AnsweringChooser chooser(chosen);
    QTest::mouseClick(dialog->chooseFolderButton(), Qt::LeftButton);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(AutoBackupSettings::read(app.session.database.folder()).folder, chosen);
    EXPECT_EQ(dialog->folderLabel()->text(), str("Папка: ") + QDir::toNativeSeparators(chosen));
    // The new folder gets today's copy at once, and the open dialog shows it.
    ASSERT_TRUE(app.waitForDailyCopy());
    EXPECT_EQ(AutoBackupCopies::list(chosen).size(), 1);
    // The list now shows the chosen folder with its single copy, not the two in the former folder.
    EXPECT_EQ(dialog->list()->count(), 1);

    // A folder nothing can be written to is refused.
    writeFile(synced.file(QStringLiteral("a file")), "not a folder");
    chooser.answer = synced.file(QStringLiteral("a file"));
    QTest::mouseClick(dialog->chooseFolderButton(), Qt::LeftButton);
    EXPECT_TRUE(app.message().startsWith(str("В папку нельзя записать:"))) << app.message().toStdString();
    // The refused choice leaves the earlier folder in force.
    EXPECT_EQ(app.folder(), chosen);
}

// The program itself: the day's copy follows the first frame, once a day.
TEST(AutoBackups, TheProgramMakesTheDaysCopyAfterItsFirstFrameOnce) {
    // Both runs get the same two folders, so the second one finds the copy the first one made.
    TestFolder home;
    TestFolder runtime;
    // Turns on the debug messages of this logging category in Qt's rule syntax; the test learns
    // from them what the program did.
    const QString rules = QStringLiteral("pelmora.autobackups.debug=true");
    ProgramRun first(home.path(), runtime.path(), {}, rules);
    first.start();
    ASSERT_TRUE(first.said("the day's copy made")) << first.output();
    // The first run is ended, and ended cleanly, before the second one starts on the same data.
    EXPECT_EQ(first.endOn(SIGTERM), 0) << first.output();
    const QString backups = QDir(first.dataFolder()).filePath(QStringLiteral("backups"));
    const QList<AutoBackupCopies::Copy> copies = AutoBackupCopies::list(backups);
    ASSERT_EQ(copies.size(), 1) << backups.toStdString();
    // The test gives the program no moment of its own, so the copy carries the real date.
    EXPECT_EQ(copies.first().made.date(), QDate::currentDate());

    ProgramRun second(home.path(), runtime.path(), {}, rules);
    second.start();
    // Waiting for this message proves that the second run got as far as checking for a copy.
    // Without it, a count of one could mean that the run ended too early.
    EXPECT_TRUE(second.said("the day's copy is there already")) << second.output();
    EXPECT_EQ(second.endOn(SIGTERM), 0) << second.output();
    EXPECT_EQ(AutoBackupCopies::list(backups).size(), 1);
}
