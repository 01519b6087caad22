// «Экспорт дневника…» of the side menu: the range and format of the export, the file asked for,
// files already there, nothing to save, failures, and the work behind its progress and its stop.

#include "AnsweringChooser.h"
#include "TestSession.h"
#include "WorkWait.h"
#include "core/app/DayArithmetic.h"
#include "core/diary/DiaryCsv.h"
#include "core/diary/DiaryExtract.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/XlsxReader.h"
#include "ui/export/DiaryExportDialog.h"
#include "ui/kit/DatePickerDialog.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

namespace {

// The day number is counted in the system time zone, and it is an integer the tests add to:
// mayDay(10) + 29 is 8 June. The argument itself has to be a real day of May, 1 to 31, since
// QDate(2024, 5, 32) is not a valid date.
std::int64_t mayDay(int dayOfMonth) {
    return DayArithmetic::dayNumber(QDate(2024, 5, dayOfMonth), QTimeZone::systemTimeZone());
}

// The home screen over a diary of 2 and 9 May 2024 (three entries) with a body weight on the
// 1st, exports going to a Documents folder of the test's own.
struct ExportApp {
    // The order of these members matters: session refers into s and home is built on session, so s
    // comes first. On the way out they go in reverse, the window before the session it shows.
    TestSession s;
    AppSession& session = *s;
    HomeScreen home{session};
    TestFolder documents;

    ExportApp() {
        // The folder is set through a static call and so outlives this object. It has to be in
        // place before a dialog suggests a path, and the destructor sets it back while the
        // documents folder still exists.
        WorkbookExport::setDocumentsFolderForTests(documents.path());
        home.resize(450, 800);
        home.show();
        home.activateWindow();
        // Some tests ask QApplication::focusWidget(), which is null while no window of the program
        // is active. EXPECT is used because ASSERT returns from its function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&home));
        eat(mayDay(2), "Каша", 250);
        eat(mayDay(2), "Чай", 200);
        eat(mayDay(9), "Суп, грибной", 300);
        Notes weighed;
        // The 1st has a weight and no entry. The dialog therefore opens on the 2nd to the 9th, yet
        // a range of the 1st alone still counts as one day to save.
        weighed.day = mayDay(1);
        weighed.weight = 68.5;
        session.stores.day.insertNotes(weighed);
    }
    ~ExportApp() { WorkbookExport::setDocumentsFolderForTests(QString()); }

    void eat(std::int64_t day, const char* name, double weight) {
        Eat e = makeEat(str(name), weight, 3, 2, 10, 80, 2);
        e.day = day;
        session.stores.day.saveEntry(e);
    }
    // Goes the user's way, through the side menu, so the item and its text are checked too. The
    // result is null when the item is missing or when something else lies on top after the click;
    // callers assert on it before use.
    DiaryExportDialog* openFromMenu() {
        home.openSideMenu();
        auto* item = home.sideMenu()->findChild<QToolButton*>(QStringLiteral("diaryExportItem"));
        if (!item)
            return nullptr;
        EXPECT_EQ(item->text(), str("Экспорт дневника…"));
        QTest::mouseClick(item, Qt::LeftButton);
        return topmost<DiaryExportDialog>();
    }
    // Looks at the last overlay in the list and nowhere deeper. Null means that none is open or
    // that the last one is of another type, so a dialog covered by a question is not found through
    // here.
    template <typename Overlay>
    Overlay* topmost() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&home);
        return open.isEmpty() ? nullptr : qobject_cast<Overlay*>(open.last());
    }
    StatusMessages* bars() { return StatusMessages::of(&home); }
    QString document(const char* name) const { return documents.file(str(name)); }
};

} // namespace

TEST(DiaryExportDialog, OpensOnTheDaysWithEntriesAndSavesAWorkbookIntoDocuments) {
    ExportApp app;
    DiaryExportDialog* dialog = app.openFromMenu();
    ASSERT_NE(dialog, nullptr);
    // The range runs from the first day with an entry to the last, 2 to 9 May, while the summary
    // counts just the two days that hold something: 2 + 1 entries on 2 days.
    EXPECT_EQ(dialog->range(), (DayRange{mayDay(2), mayDay(9)}));
    EXPECT_EQ(dialog->format(), DiaryExport::Format::Xlsx);
    EXPECT_TRUE(dialog->formatButton(DiaryExport::Format::Xlsx)->isChecked());
    EXPECT_EQ(dialog->summary()->text(), str("Записей: 3, дней: 2"));
    EXPECT_EQ(dialog->firstDayButton()->text(), str("02 мая 2024"));
    EXPECT_EQ(dialog->firstDayButton()->accessibleName(), str("Первый день: 02 мая 2024"));
    EXPECT_EQ(dialog->lastDayButton()->accessibleName(), str("Последний день: 09 мая 2024"));
    // The focus starts on the first day's button, so the keyboard can begin with the range.
    EXPECT_EQ(QApplication::focusWidget(), dialog->firstDayButton());

    // A name typed without its extension gets it.
    AnsweringChooser chooser(app.document("май"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    // Written behind its progress, the window going on.
    EXPECT_EQ(ModalOverlay::openOf<ProgressDialog>(&app.home).size(), 1);
    // The progress dialog was already up when the click returned; the file can be looked at only
    // once this wait has ended.
    ASSERT_TRUE(waitForBackgroundWork(&app.home));
    EXPECT_TRUE(ModalOverlay::openOf<ProgressDialog>(&app.home).isEmpty());
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_TRUE(chooser.suggestedPath.startsWith(app.documents.path() + QStringLiteral("/diary-")));
    EXPECT_TRUE(chooser.suggestedPath.endsWith(QStringLiteral(".xlsx")));
    const QString saved = app.document("май.xlsx");
    ASSERT_TRUE(QFileInfo::exists(saved));
    // One heading row and the three entries make four rows.
    EXPECT_EQ(XlsxReader::readFirstSheet(readFile(saved), saved).rowCount, 1 + 3);
    // A successful export closes its dialog, unlike the failures and cancellations in the later
    // tests.
    EXPECT_EQ(app.topmost<DiaryExportDialog>(), nullptr);
    EXPECT_EQ(app.bars()->currentText(), str("Дневник сохранён (записей: 3, дней: 2):\n") + saved);
}

TEST(DiaryExportDialog, PickedDaysMoveTheOtherEndAlongAndTheSummaryFollows) {
    ExportApp app;
    DiaryExportDialog* dialog = app.openFromMenu();
    ASSERT_NE(dialog, nullptr);
    // A first day after the last moves the last along.
    QTest::mouseClick(dialog->firstDayButton(), Qt::LeftButton);
    auto* picker = app.topmost<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2024, 5, 2));
    // The 20th lies past the old last day, the 9th, so both ends become the 20th, a day with
    // nothing in the diary.
    picker->calendar()->setSelectedDate(QDate(2024, 5, 20));
    picker->accept();
    EXPECT_EQ(dialog->range(), (DayRange{mayDay(20), mayDay(20)}));
    EXPECT_EQ(dialog->summary()->text(), str("За эти дни в дневнике ничего нет."));
    // A last day before the first moves the first back.
    QTest::mouseClick(dialog->lastDayButton(), Qt::LeftButton);
    // The first picker has been accepted and is done with. The pointer is fetched again for the
    // one opened by the other button.
    picker = app.topmost<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2024, 5, 1));
    picker->accept();
    EXPECT_EQ(dialog->range(), (DayRange{mayDay(1), mayDay(1)}));
    // The 1st has its body weight and no entries: zero entries but one day. That differs from the
    // 20th, where the summary says there is nothing.
    EXPECT_EQ(dialog->summary()->text(), str("Записей: 0, дней: 1"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->lastDayButton());
}

TEST(DiaryExportDialog, TheDaysFileAlreadyThereIsReplacedOnlyWhenTheUserAgrees) {
    ExportApp app;
    DiaryExportDialog* dialog = app.openFromMenu();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(static_cast<QPushButton*>(dialog->formatButton(DiaryExport::Format::Csv)),
                      Qt::LeftButton);
    EXPECT_EQ(dialog->format(), DiaryExport::Format::Csv);
    const QString entries = app.document("д.csv");
    const QString days = app.document("д-days.csv");
    // CSV makes two files, the one asked for and a second with "-days" before the extension. Only
    // the second exists here, so the question must come from a name the user did not type.
    writeFile(days, "older");
    AnsweringChooser chooser(entries);
    const struct {
        const char* answer;
        bool written;
    } answers[] = {{"noButton", false}, {"yesButton", true}};
    // The refusal has to come first. It leaves the dialog open and the old file whole for the
    // second round, while agreeing writes both files and closes the dialog.
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        dialog->save();
        auto* question = app.topmost<QuestionDialog>();
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->findChild<QLabel*>(QStringLiteral("dialogMessage"))->text(),
                  str("В папке «") + QDir(app.documents.path()).dirName() +
                      str("» уже есть файл\n«д-days.csv».\nЗаменить его?"));
        QTest::mouseClick(question->findChild<QPushButton*>(QString::fromLatin1(a.answer)), Qt::LeftButton);
        ASSERT_TRUE(waitForBackgroundWork(&app.home));
        EXPECT_EQ(QFileInfo::exists(entries), a.written);
        EXPECT_EQ(readFile(days) == "older", !a.written);
        EXPECT_EQ(app.topmost<DiaryExportDialog>() == dialog, !a.written);
    }
    // The range is the one the dialog opened with. Reading the diary again and building both texts
    // from it gives the exact bytes the files must hold.
    const DiaryExtract diary = DiaryExtract::read(app.session.database.connection(), {mayDay(2), mayDay(9)});
    EXPECT_EQ(readFile(entries), DiaryCsv::entries(diary));
    EXPECT_EQ(readFile(days), DiaryCsv::days(diary));
}

TEST(DiaryExportDialog, NothingToSaveAFailureAndACancelEachLeaveNoFile) {
    ExportApp app;
    DiaryExportDialog* dialog = app.openFromMenu();
    ASSERT_NE(dialog, nullptr);
    AnsweringChooser chooser;
    dialog->showRange(mayDay(20), mayDay(25));
    dialog->save();
    // An empty range is turned down before a file name is asked for, so the chooser has not been
    // called.
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(app.bars()->currentText(), str("Нечего сохранять!"));
    EXPECT_TRUE(app.bars()->currentIsBubble());

    // This range takes in the weight and the three entries, so save() now gets as far as the
    // chooser, which has no answer set and stands for a user who cancels.
    dialog->showRange(mayDay(1), mayDay(31));
    dialog->save(); // cancelled
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(app.topmost<DiaryExportDialog>(), dialog);

    // A folder that cannot be made: said, and the dialog stays for another choice.
    writeFile(app.document("файл"), "x");
    chooser.answer = app.document("файл/д.xlsx");
    dialog->save();
    ASSERT_TRUE(waitForBackgroundWork(&app.home));
    // The message about nothing to save is still on show; the failure waits behind it until that
    // one is taken away.
    app.bars()->expireCurrent();
    EXPECT_EQ(app.bars()->currentText(), str("Не удалось сохранить «д.xlsx»: не удалось создать папку «") +
                                             QDir::toNativeSeparators(app.document("файл")) + str("»."));
    EXPECT_EQ(app.topmost<DiaryExportDialog>(), dialog);
    // The plain file that stood in the folder's place is still the only one here.
    EXPECT_EQ(QDir(app.documents.path()).entryList(QDir::Files), QStringList{str("файл")});
}

// «Отменить» stops the writing at once: no file, and the dialog stays for another try.
TEST(DiaryExportDialog, ALongExportCanBeCancelled) {
    ExportApp app;
    {
        // One transaction for the whole batch, because SQLite would otherwise commit after each of
        // the 100000 inserts. The block ends the statement and the transaction before the dialog
        // reads the diary.
        SQLite::Database& db = app.session.database.connection();
        SQLite::Transaction transaction(db);
        SQLite::Statement insert(db, "insert into eat (day, clock, weight, name, prote, fat, carb, calo) "
                                     "values (?, 2, 100, 'Хлеб', 8, 1, 50, 250)");
        // Far more than the work writes before the click reaches it.
        for (int i = 0; i < 100000; ++i) {
            // Thirty days in turn, from 10 May to 8 June, which is the "39th" of May. With the 2nd
            // and the 9th that makes 2 + 30 = 32 days in the range; the weight on the 1st falls
            // outside it.
            insert.bind(1, static_cast<int64_t>(mayDay(10) + i % 30));
            insert.exec();
            // A statement must be reset before it can be bound and run again.
            insert.reset();
        }
        transaction.commit();
    }
    DiaryExportDialog* dialog = app.openFromMenu();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(static_cast<QPushButton*>(dialog->formatButton(DiaryExport::Format::Csv)),
                      Qt::LeftButton);
    AnsweringChooser chooser(app.document("долго.csv"));
    dialog->save();
    // save() returns while the work is still going on, so the progress can be found and its button
    // pressed before the wait below.
    const QList<ProgressDialog*> shown = ModalOverlay::openOf<ProgressDialog>(&app.home);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->total(), 100000 + 3 + 32); // entries, then the days of the 2nd to the 39th
    auto* cancel = shown.first()->findChild<QPushButton*>(QStringLiteral("cancelButton"));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(waitForBackgroundWork(&app.home));
    EXPECT_TRUE(ModalOverlay::openOf<ProgressDialog>(&app.home).isEmpty());
    EXPECT_EQ(app.bars()->currentText(), str("Дневник не сохранён: отменено."));
    EXPECT_EQ(app.topmost<DiaryExportDialog>(), dialog);
    // Hidden files are listed as well, so a half-written file with a hidden name would be noticed
    // too.
    EXPECT_TRUE(QDir(app.documents.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
