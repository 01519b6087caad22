/*
 * Drives the Buffer's tab through its real menu, dialogs and list, then compares the session's
 * entries with what the list, the app bar and the messages show. Most of the tests use a lone page
 * in a plain window, while those about restarts and adding run the whole main window. Menu items
 * are chosen by their label, so the state a label or its enabled flag depends on has to be set
 * before the menu is built. Workbooks are read off the interface thread, so a test waits for
 * background work, or holds the reader, before it looks at the result.
 */
#include "AnsweringChooser.h"
#include "DiaryWindow.h"
#include "HeldReads.h"
#include "MenuTaps.h"
#include "TestSession.h"
#include "TestSupport.h"
#include "WorkWait.h"
#include "core/buffer/BufferFile.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/EntryListModel.h"
#include "core/workbook/WorkbookLayouts.h"
#include "core/workbook/WorkbookSaver.h"
#include "ui/buffer/BufferAppBar.h"
#include "ui/buffer/BufferMenu.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/OverlayFocus.h"
#include "ui/kit/ProgressDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The limit in force, as the user sets it by hand in the profile.
void setLimit(AppSession& session, std::int64_t limit) {
    // Changes a copy of the whole profile and stores it back, so the fields not named here keep
    // their values.
    Profile profile = session.profile.get();
    // With the automatic value left on, the limit set on the next line would not be the one in
    // force.
    profile.autoCalo = 0;
    profile.limitCalo = limit;
    session.profile.store(profile);
}

// The «Обмен» tab in a window, with its own Documents folder.
struct BufferFixture {
    // Members are destroyed from the last to the first, so the window and the page in it go while
    // the session and the folder still exist.
    TestSession s;
    TestFolder documents;
    AnsweringChooser chooser; // the open-file dialog: cancelled until a test chooses a file
    QWidget window;
    // Owned by the window as its child, so the fixture does not delete it.
    BufferTabPage* page = nullptr;

    explicit BufferFixture(const QList<Eat>& buffer = {}) {
        // Loaded before the page is built, since the label of the fit item contains the profile's
        // calorie limit.
        s->profile.load();
        s->buffer.setEntries(buffer);
        window.resize(450, 800);
        page = new BufferTabPage(*s, &window);
        page->resize(450, 800);
        window.show();
        // This setting is static and outlives the fixture, so the destructor takes it back;
        // otherwise a later test would be pointed at a folder that is gone.
        WorkbookExport::setDocumentsFolderForTests(documents.path());
    }
    ~BufferFixture() { WorkbookExport::setDocumentsFolderForTests(QString()); }

    const QList<Eat>& buffer() { return s->buffer.entries(); }
    EntryListModel& model() { return page->body()->model(); }
    StatusMessages* bars() { return StatusMessages::of(&window); }
    // Takes the message off the screen after reading it, so the next call gives the message of the
    // next action and not the same one again.
    QString takeMessage() {
        const QString text = bars()->currentText();
        bars()->expireCurrent();
        return text;
    }

    // The menu as its button builds it: label → enabled.
    QMap<QString, bool> items(QMenu& menu) {
        // The same menu may be filled several times in a test, and without clearing it the actions
        // of the earlier builds would stay in it.
        menu.clear();
        BufferMenu::build(&menu, *s, *page);
        QMap<QString, bool> found;
        for (QAction* action : menu.actions()) {
            // Separators have no label of their own and would add an entry to the map, which the
            // test of the menu's size counts.
            if (!action->isSeparator())
                found.insert(action->text(), action->isEnabled());
        }
        return found;
    }
    // Chooses the item and waits, as the user does, for a workbook it reads.
    void choose(const QString& label) {
        start(label);
        // Also passes when the item started no background work, so the same helper serves items
        // that merely open a dialog.
        ASSERT_TRUE(waitForBackgroundWork(&window));
    }
    // Chooses the item and comes back at once.
    void start(const QString& label) {
        // The menu lives no longer than this call, while a read it started goes on after the
        // return.
        QMenu menu;
        items(menu);
        chooseMenuItem(menu, label);
    }
    // The last overlay in the list is taken as the top one; null means that no dialog is open.
    ModalOverlay* topDialog() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
    // Presses a button of whatever dialog is on top, found by object name. When none is open the
    // failure is recorded and just this helper ends, not the calling test.
    void answer(const char* button) {
        ModalOverlay* dialog = topDialog();
        ASSERT_NE(dialog, nullptr) << button;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    // The kcal figure is per 100 g of weight. For the three foods below: 0.3 × 350 + 1.5 × 132 + 2
    // × 40 = 105 + 198 + 80 = 383.
    double totalKcal() {
        double kcal = 0;
        for (const Eat& e : buffer())
            kcal += e.weight / 100 * e.calo;
        return kcal;
    }
};

// These texts are compared with the menu's labels letter by letter, so they have to follow the
// menu's spelling exactly, including any odd one.
const QString clear = QStringLiteral("Очистить");
const QString asPlan = QStringLiteral("Буфер в Excel как План");
const QString asList = QStringLiteral("Буфер в Excel как Список");
const QString import = QStringLiteral("Дбавить из Excel");
// A switch: each choice turns the selection mode to the other state.
const QString selectOff = QStringLiteral("Отменить/Выбрать");
const QString deleteSelected = QStringLiteral("Удалить выбранное");

// The limit is part of the label, so a test has to set the limit first and ask for the item with
// the same number.
QString fitLabel(std::int64_t limit) {
    return QStringLiteral("Коррекция веса продуктов под лимит калорий ( %1 )").arg(limit);
}

// After the name come the weight, protein, fat, carbohydrates, kcal and meal slot. Slots 0, 2 and
// 4 hold one food each, so a mark is given as (0, 0), (2, 0) or (4, 0), and the list is already in
// slot order.
QList<Eat> threeFoods() {
    return {makeEat(QStringLiteral("Сыр"), 30, 25, 27, 0, 350, 0),
            makeEat(QStringLiteral("Гречка"), 150, 4.5, 2.3, 25, 132, 2),
            makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40, 4)};
}

} // namespace

TEST(BufferTab, AppBarShowsTheCountAndNamesItsMenu) {
    BufferFixture f(threeFoods());
    // The leading button carries the number of entries as its text.
    EXPECT_EQ(f.page->appBar()->leadingButton()->text(), QStringLiteral("3"));
    EXPECT_EQ(f.page->appBar()->menuButton()->toolTip(), QStringLiteral("Буфер обмена "));
    EXPECT_EQ(f.page->appBar()->menuButton()->accessibleName(), QStringLiteral("Меню"));
    EXPECT_EQ(names(f.buffer()),
              (QStringList{QStringLiteral("Сыр"), QStringLiteral("Гречка"), QStringLiteral("Кефир")}));
    EXPECT_EQ(f.model().count(), 3);
    auto* balance = f.page->body()->findChild<QLabel*>(QStringLiteral("balanceLine"));
    ASSERT_NE(balance, nullptr);
    // Just the beginning is compared, since the percentages after it depend on the foods.
    EXPECT_TRUE(balance->text().startsWith(QStringLiteral("Баланс БЖУ в %: ")))
        << balance->text().toStdString();
}

TEST(BufferTab, TheMenuOfAnEmptyBufferOffersOnlyWhatCanBeDone) {
    BufferFixture f;
    QMenu menu;
    const QMap<QString, bool> items = f.items(menu);
    // Separators are left out of the map. The nine labels are the four checked as disabled and the
    // five checked as enabled below.
    EXPECT_EQ(items.size(), 9) << "the header and eight actions";
    // The default of true makes a label missing from the menu fail the check instead of passing as
    // disabled. The loop after it gets the same effect from the default of false.
    for (const QString& label : {clear, asPlan, asList, deleteSelected})
        EXPECT_FALSE(items.value(label, true)) << label.toStdString();
    for (const QString& label : {import, fitLabel(f.s->profile.get().limitCalo), selectOff,
                                 QStringLiteral("Полный/Краткий"), QStringLiteral("Буфер обмена")})
        EXPECT_TRUE(items.value(label)) << label.toStdString();

    f.s->buffer.setEntries(threeFoods());
    EXPECT_TRUE(f.items(menu).value(clear));
    EXPECT_TRUE(f.items(menu).value(asPlan));
    EXPECT_FALSE(f.items(menu).value(deleteSelected, true)) << "selection is off";
    f.s->state.setEntrySelectMode(true);
    // The page takes up the selection mode when it is rebuilt. Marks are set after that, because a
    // rebuild drops them.
    f.page->rebuild();
    // Selection mode alone does not enable the item; at least one mark is needed too.
    EXPECT_FALSE(f.items(menu).value(deleteSelected, true)) << "nothing marked";
    f.model().setSelected(2, 0, true);
    EXPECT_TRUE(f.items(menu).value(deleteSelected));
}

TEST(BufferTab, ImportAddsTheWorkbookToTheBufferInOrder) {
    // The Buffer starts with one food in slot 2 and one in slot 0, so the imported ones have to be
    // merged in between them and not just put at the end.
    BufferFixture f({makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 48, 240, 2),
                     makeEat(QStringLiteral("Яблоко"), 150, 0.4, 0.4, 9.8, 47, 0)});
    const QString file = f.documents.file(QStringLiteral("three.xlsx"));
    writeFile(file,
              Workbook::writePlanWorkbook({makeEat(QStringLiteral("Овсянка"), 200, 3, 4, 14, 102, 0),
                                           makeEat(QStringLiteral("Борщ"), 300, 3, 2, 5, 52, 2),
                                           makeEat(QStringLiteral("Арбуз"), 400, 0.6, 0.1, 5.8, 27, 2)}));
    f.chooser.answer = (file);
    f.choose(import);
    // Ordered by slot, then by name. Slot 0 has «Овсянка» and «Яблоко»; slot 2 has «Арбуз», «Борщ»
    // and «Хлеб», so the two imported foods of that slot come before the bread that was there
    // first.
    EXPECT_EQ(names(f.buffer()),
              (QStringList{QStringLiteral("Овсянка"), QStringLiteral("Яблоко"), QStringLiteral("Арбуз"),
                           QStringLiteral("Борщ"), QStringLiteral("Хлеб")}));
    // The ids are given anew after the merge and equal the positions 0 to 4.
    for (qsizetype i = 0; i < f.buffer().size(); ++i)
        EXPECT_EQ(f.buffer().at(i).id, i);
    EXPECT_EQ(f.model().count(), 5) << "the tab shows them";
    EXPECT_EQ(f.page->appBar()->leadingButton()->text(), QStringLiteral("5"));
    EXPECT_EQ(f.takeMessage(), str("Добавлено в буфер: 3"));

    // Nothing read: the Buffer stays and the user is told why.
    const QList<Eat> before = f.buffer();
    // Starts with the two letters of a zip archive, which an xlsx file is, but has no archive
    // behind them, so it fails when opened and not by its name.
    writeFile(f.documents.file(QStringLiteral("old.xlsx")), "PK but not really");
    f.chooser.answer = (f.documents.file(QStringLiteral("old.xlsx")));
    f.choose(import);
    EXPECT_TRUE(f.takeMessage().contains(QStringLiteral("old.xlsx")));
    // Gone between the choice and the read: the system's reason in the program's words.
    f.chooser.answer = (f.documents.file(QStringLiteral("gone.xlsx")));
    f.choose(import);
    EXPECT_EQ(f.takeMessage(), str("Не удалось открыть файл «gone.xlsx»: нет такого файла или папки"));
    f.chooser.answer = (QString());
    f.choose(import);
    EXPECT_EQ(f.takeMessage(), QStringLiteral("В Excel нет продуктов!"));
    // Compares the whole entries, after three imports that brought nothing, so a changed weight or
    // id would show as well.
    EXPECT_EQ(f.buffer(), before);
}

TEST(BufferTab, CalorieFitFromTheMenuMeetsTheLimit) {
    BufferFixture f(threeFoods());
    // Set before the menu is built, so that the label asked for below contains 1500.
    setLimit(*f.s, 1500);
    f.s->state.setEntrySelectMode(true);
    f.page->rebuild();
    f.model().setSelected(0, 0, true); // the cheese keeps its 30 g
    // The marked cheese gives 105 kcal and stays as it is. The other two give 198 + 80 = 278 kcal
    // and have to come to 1500 − 105 = 1395 kcal together.
    f.choose(fitLabel(1500));
    auto* question = qobject_cast<QuestionDialog*>(f.topDialog());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("dialogMessage"))
                    ->text()
                    .endsWith(QStringLiteral("лимиту калорий ( 1500 )?")));
    f.answer("yesButton");
    EXPECT_EQ(f.buffer().at(0).weight, 30);
    // A small tolerance, because the new weights are fractions and their sum need not be exactly
    // 1500.
    EXPECT_NEAR(f.totalKcal(), 1500, 0.01);
    EXPECT_FALSE(f.model().anySelected()) << "the tab was rebuilt";
    // The list's own total has to agree with the one counted from the entries, which shows that
    // the list was filled again after the fit.
    EXPECT_NEAR(f.model().kcal(), 1500, 0.01);

    // "Нет" changes nothing.
    const QList<Eat> fitted = f.buffer();
    // A different limit, so that a fit carried out in spite of «Нет» would change the weights.
    setLimit(*f.s, 1000);
    f.choose(fitLabel(1000));
    f.answer("noButton");
    EXPECT_EQ(f.buffer(), fitted);
}

TEST(BufferTab, ARefusedFitIsToldAndChangesNothing) {
    // Three ways a fit cannot succeed. With everything marked no food may change. In the second
    // case the one unmarked food is water with 0 kcal, so no weight of it reaches 1500. In the
    // third the marked cheese alone gives 105 kcal, already above the limit of 50.
    const struct {
        const char* what;
        QList<Eat> buffer;
        QList<std::pair<int, int>> marks; // group, index
        std::int64_t limit;
    } cases[] = {
        {"everything marked", threeFoods(), {{0, 0}, {2, 0}, {4, 0}}, 1500},
        {"no kcal to scale",
         {makeEat(QStringLiteral("Сыр"), 30, 25, 27, 0, 350, 0),
          makeEat(QStringLiteral("Вода"), 200, 0, 0, 0, 0, 1)},
         {{0, 0}},
         1500},
        {"the marked ones pass the limit", threeFoods(), {{0, 0}}, 50},
    };
    for (const auto& c : cases) {
        BufferFixture f(c.buffer);
        setLimit(*f.s, c.limit);
        f.s->state.setEntrySelectMode(true);
        f.page->rebuild();
        for (const auto& [group, index] : c.marks)
            f.model().setSelected(group, index, true);
        const QList<Eat> before = f.buffer();
        f.choose(fitLabel(c.limit));
        // The question comes up in these cases too; the refusal is told after «Да».
        f.answer("yesButton");
        EXPECT_EQ(f.buffer(), before) << c.what;
        EXPECT_FALSE(f.takeMessage().isEmpty()) << c.what;
    }
}

TEST(BufferTab, ExportThenImportGivesTheSameBuffer) {
    // Fractions such as 2.35 and 41.3 are used on purpose of the comparison at the end: they have
    // to come back from the workbook as equal numbers.
    const QList<Eat> original = {makeEat(QStringLiteral("Гречка"), 200, 12.5, 3.1, 62.4, 330, 0),
                                 makeEat(QStringLiteral("Суп"), 100, 2.35, 1.2, 5.55, 41.3, 2),
                                 makeEat(QStringLiteral("Кефир"), 200, 3, 1, 4, 40.5, 4)};
    BufferFixture f(original);
    const QList<Eat> shown = f.buffer(); // sorted, ids = positions
    f.choose(asPlan);
    auto* dialog = qobject_cast<NameDialog*>(f.topDialog());
    ASSERT_NE(dialog, nullptr);
    // The proposed name goes on after this prefix, so the test takes the whole of it from the
    // dialog to find the file.
    EXPECT_TRUE(dialog->text().startsWith(QStringLiteral("plan-")));
    // Read before the click, while the dialog is still open.
    const QString file = f.documents.file(dialog->text() + QStringLiteral(".xlsx"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.takeMessage(), QStringLiteral("Сохранено 3 продуктов!"));

    // Empties the Buffer first, so that whatever is in it after the import came from the file.
    f.choose(clear);
    f.answer("yesButton");
    EXPECT_TRUE(f.buffer().isEmpty());
    EXPECT_EQ(f.model().count(), 0);

    f.chooser.answer = (file);
    f.choose(import);
    // The foods have to return with their slots, amounts and ids, which is why the plan layout is
    // used here.
    EXPECT_EQ(f.buffer(), shown);
}

namespace {

// A list workbook of `count` products, large enough that its read reports progress long before
// its end.
QString largeWorkbook(BufferFixture& f, int count) {
    QList<Eat> foods;
    // The kcal run from 40 to 89 and start over every 50 products.
    for (int i = 0; i < count; ++i)
        foods.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 2, 3, 40 + i % 50, 0));
    const QString file = f.documents.file(QStringLiteral("большая.xlsx"));
    writeFile(file, Workbook::writeListWorkbook(foods));
    return file;
}

// Null both when no progress dialog is open and when there is more than one, so a check for a
// dialog also fails on a doubled one.
ProgressDialog* readDialog(BufferFixture& f) {
    const QList<ProgressDialog*> open = ModalOverlay::openOf<ProgressDialog>(&f.window);
    return open.size() == 1 ? open.first() : nullptr;
}

} // namespace

TEST(BufferTab, ALongReadShowsItsProgressAndAStopAddsNothing) {
    const struct {
        const char* how;
        // The two cases cover both phases of the dialog: visible with its button, and already open
        // but not yet shown.
        bool onceSeen; // pressed once the dialog is seen, or Escape before it is
    } stops[] = {{"«Отменить» once the dialog is seen", true}, {"Escape before it is seen", false}};
    for (const auto& stop : stops) {
        BufferFixture f(threeFoods());
        f.chooser.answer = largeWorkbook(f, 20000);
        const QList<Eat> before = f.buffer();
        // Created before the import starts, so that the read runs into the hold. Each pass has its
        // own.
        HeldReads held;
        f.start(import);
        // Checked before the waits that follow: a read on the interface thread could not be held
        // while the test goes on.
        ASSERT_FALSE(held.readOnInterfaceThread()) << stop.how;
        ProgressDialog* progress = readDialog(f);
        ASSERT_NE(progress, nullptr) << stop.how;
        // It holds the window from the start, but shows itself only after a moment.
        EXPECT_FALSE(progress->isSeen()) << stop.how;
        // An unseen dialog already stands on top for the keyboard, and this is what lets Escape
        // stop the read in the second case.
        EXPECT_EQ(OverlayFocus::topmost(&f.window), progress) << stop.how;
        // The reader has to be standing in the middle of the workbook before the stop is given;
        // otherwise the test might stop a read that has not begun or is over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); })) << stop.how;
        if (stop.onceSeen) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isSeen(); })) << stop.how;
            EXPECT_EQ(progress->findChild<QLabel*>(QStringLiteral("progressTitle"))->text(),
                      QStringLiteral("Чтение книги Excel"));
            EXPECT_EQ(progress->stepText(), QStringLiteral("большая.xlsx"));
            auto* cancel = progress->findChild<QPushButton*>(QStringLiteral("cancelButton"));
            ASSERT_TRUE(cancel && cancel->isVisible()) << stop.how;
            QTest::mouseClick(cancel, Qt::LeftButton);
        } else {
            // Sent at once, without waiting for the dialog to be seen.
            QTest::keyClick(progress, Qt::Key_Escape);
        }
        // Released after the stop was given, so the reader goes on with the stop already set and
        // cannot finish first.
        held.release();
        // Waits for the stopped read to end as well, so that anything it wrongly added would be in
        // the Buffer by now.
        ASSERT_TRUE(waitForBackgroundWork(&f.window)) << stop.how;
        EXPECT_EQ(f.buffer(), before) << stop.how;
        EXPECT_EQ(f.bars()->currentText(), QString()) << stop.how << ": the user asked for it";
        EXPECT_TRUE(ModalOverlay::openOverlays(&f.window).isEmpty()) << stop.how;
    }
}

TEST(BufferTab, TheWindowGoesOnWhileAReadRunsAndGetsWhatTheReaderGives) {
    // One entry is there from the start, so the final count is 3000 + 1 = 3001.
    BufferFixture f({makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 48, 240, 2)});
    const QString file = largeWorkbook(f, 3000);
    f.chooser.answer = file;
    HeldReads held;
    f.start(import);
    ASSERT_FALSE(held.readOnInterfaceThread());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); }));

    // The reader is stopped in its tracks; the window's timers and paints go on.
    int ticks = 0;
    // A tick needs the window's event loop to run, so three ticks prove that the loop is not
    // blocked by the read.
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
    ticking.start(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
    // Still at the hold after the ticks, so they came during the read and not after it.
    EXPECT_TRUE(held.reached());
    ASSERT_NE(readDialog(f), nullptr) << "the read is still running";
    EXPECT_EQ(f.buffer().size(), 1) << "nothing came yet";

    // The expected result is put together from the same file by calling the reader, the append and
    // the sort directly. It starts from a copy of the Buffer taken while the import is held,
    // before anything was added.
    QList<Eat> expected = f.buffer();
    Buffer::appendToBuffer(expected, Workbook::readWorkbookFile(file).entries);
    Buffer::sortBuffer(expected);
    held.release();
    ASSERT_TRUE(waitForBackgroundWork(&f.window));
    EXPECT_EQ(f.buffer(), expected);
    EXPECT_EQ(f.model().count(), 3001);
    EXPECT_EQ(f.bars()->currentText(), str("Добавлено в буфер: 3000"));
    EXPECT_EQ(readDialog(f), nullptr);
}

TEST(BufferTab, AnEmptyBufferHasNothingToSave) {
    BufferFixture f;
    // Called directly because the menu disables its export items for an empty Buffer, so the check
    // inside the export has to be reached without the menu.
    BufferMenu::exportBuffer(*f.s, &f.window, false);
    EXPECT_EQ(f.bars()->currentText(), QStringLiteral("Нечего сохранять!"));
    EXPECT_TRUE(f.bars()->currentIsBubble());
    // The export ends before it asks for a file name.
    EXPECT_EQ(f.topDialog(), nullptr);
}

TEST(BufferTab, SelectedEntriesAreDeletedAndTheRestStay) {
    BufferFixture f(threeFoods());
    // Turns the selection mode on through the menu, so the marks below are accepted by a list that
    // was rebuilt for it.
    f.choose(selectOff);
    EXPECT_TRUE(f.s->state.entrySelectMode());
    f.model().setSelected(0, 0, true);
    f.model().setSelected(4, 0, true);
    // Removes the foods of slots 0 and 4 without a question; the one in slot 2 is left.
    f.choose(deleteSelected);
    EXPECT_EQ(names(f.buffer()), QStringList{QStringLiteral("Гречка")});
    EXPECT_EQ(f.model().count(), 1);
}

namespace {

// The program's window on a data folder, started as the program starts.
struct WindowRun {
    // The session is declared first because the window keeps using it, and for the same reason it
    // is destroyed last.
    AppSession session;
    MainWindow window;
    explicit WindowRun(const QString& folder) : session(folder), window(session) {
        // The Buffer is taken up with the profile and the day, before the first frame.
        window.loadDay();
        window.show();
        // The profile has an id once it is loaded, so this shows that loadDay took it up.
        EXPECT_TRUE(session.profile.get().id.has_value());
    }
    // The cast is unchecked, so index 2 has to remain the Buffer's place among the tabs. Showing
    // the tab first makes it the current one, as for a user.
    BufferTabPage* bufferTab() {
        window.homeScreen()->showTab(2);
        return static_cast<BufferTabPage*>(window.homeScreen()->page(2));
    }
};

} // namespace

TEST(BufferTab, TheBufferSurvivesARestart) {
    TestFolder folder;
    const QString file = folder.file(QString::fromLatin1(BufferFile::fileName));
    {
        // The block ends the first run, session and window, before the second one opens the same
        // folder.
        WindowRun first(folder.path());
        EXPECT_TRUE(first.session.buffer.entries().isEmpty());
        EXPECT_FALSE(QFile::exists(file)) << "nothing to keep yet";
        first.session.buffer.setEntries(threeFoods());
        // Written a moment after the change, not on every keystroke of it.
        EXPECT_FALSE(QFile::exists(file));
        // Waits for the first write, so that the deletion below is a second change to a file that
        // already exists.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(file); }));
        // A change made on the tab is written too: the kefir goes.
        BufferTabPage* tab = first.bufferTab();
        first.session.state.setEntrySelectMode(true);
        tab->rebuild();
        tab->body()->model().setSelected(4, 0, true);
        QMenu menu;
        // Builds the menu the way the tab's button does and triggers the item by its label, since
        // this test has no fixture to do it.
        BufferMenu::build(&menu, first.session, *tab);
        for (QAction* action : menu.actions()) {
            // No wait follows the deletion: the run closes right away, and the closing has to
            // write the change that is still pending.
            if (action->text() == deleteSelected)
                action->trigger();
        }
    }
    WindowRun second(folder.path());
    // The file seen above was written with three foods, so finding two shows that the later change
    // reached the disk too.
    EXPECT_EQ(names(second.session.buffer.entries()),
              (QStringList{QStringLiteral("Сыр"), QStringLiteral("Гречка")}));
    EXPECT_EQ(second.bufferTab()->body()->model().count(), 2);
    EXPECT_EQ(second.bufferTab()->appBar()->leadingButton()->text(), QStringLiteral("2"));
}

TEST(BufferTab, ABufferOfAsManyEntriesAsAnImportGivesSurvivesARestart) {
    TestFolder folder;
    QList<Eat> entries;
    // The size is the largest number of entries a workbook import may give, so the file format has
    // to carry that many.
    entries.reserve(Workbook::entryCap);
    for (int i = 0; i < Workbook::entryCap; ++i)
        entries.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 2, 3, 40.5, i % 5));
    {
        WindowRun first(folder.path());
        // Followed at once by the end of the block, which leaves the delayed write no time to run
        // by itself.
        first.session.buffer.setEntries(entries);
    } // the window goes before the delay is over: the change is written as it closes
    WindowRun second(folder.path());
    EXPECT_EQ(second.session.buffer.count(), Workbook::entryCap);
    // Compared inside EXPECT_TRUE, so a failure does not print two lists of this length.
    EXPECT_TRUE(second.session.buffer.entries() == entries);
    EXPECT_EQ(StatusMessages::of(&second.window)->currentText(), QString()) << "nothing set aside";
    // A file that could not be read would have been set aside under such a name and the Buffer
    // would have started empty.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("buffer-damaged-*")}), QStringList());
}

TEST(BufferTab, ADamagedBufferFileIsToldKeptAsideAndTheBufferStartsEmpty) {
    TestFolder folder;
    // JSON cut off in the middle of a key, as after a write that was interrupted, so it cannot be
    // parsed.
    writeFile(folder.file(QString::fromLatin1(BufferFile::fileName)),
              "{\"format\": \"pelmora-buffer\", \"entr");
    WindowRun run(folder.path());
    EXPECT_TRUE(run.session.buffer.entries().isEmpty());
    const QString message = StatusMessages::of(&run.window)->currentText();
    // Just the stem of the word is looked for, so its grammatical ending does not matter.
    EXPECT_TRUE(message.contains(QStringLiteral("поврежден"))) << message.toStdString();
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("buffer-damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    // The file set aside has to hold the damaged bytes unchanged, so that nothing in it is lost by
    // the fresh start.
    EXPECT_EQ(readFile(folder.file(aside.first())), QByteArray("{\"format\": \"pelmora-buffer\", \"entr"));
}

TEST(BufferTab, EntriesAreAddedAndDeletedThroughTheListLikeTheDays) {
    TestFolder folder;
    WindowRun run(folder.path());
    BufferTabPage* tab = run.bufferTab();
    const QList<MealGroupView*> groups = tab->body()->findChildren<MealGroupView*>();
    // One group for each meal slot, shown even while the Buffer is empty, so there is a place to
    // add to.
    ASSERT_EQ(groups.size(), 5);
    // The group's position is its slot, so the new entry is expected with clock 2.
    groups.at(2)->tapAdd();
    auto* search = run.window.findChild<ProductSearchPage*>();
    ASSERT_NE(search, nullptr);
    // Each letter is sent as an event that carries its text with an unknown key code, so the
    // Cyrillic input does not depend on a keyboard layout.
    for (const QChar c : QStringLiteral("кефир"))
        QTest::sendKeyEvent(QTest::Click, search->queryField(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    ASSERT_FALSE(search->results().isEmpty());
    const QString chosen = search->results().first().name;
    search->choose(0);
    // value(0) gives null when no overlay is open, and the cast passes the null on to the
    // assertion below.
    auto* add = qobject_cast<QuickAddDialog*>(ModalOverlay::openOverlays(&run.window).value(0));
    ASSERT_NE(add, nullptr);
    add->save();
    ASSERT_EQ(run.session.buffer.entries().size(), 1);
    EXPECT_EQ(run.session.buffer.entries().first().name, chosen);
    EXPECT_EQ(run.session.buffer.entries().first().clock, 2);
    // The search page and the add dialog also serve the day, so the entry has to land in the
    // Buffer alone.
    EXPECT_TRUE(run.session.day.load().entries.isEmpty()); // not into the day shown beside it
    EXPECT_EQ(tab->body()->model().count(), 1) << "the tab was rebuilt";
    EXPECT_EQ(tab->appBar()->leadingButton()->text(), QStringLiteral("1"));

    // The groups are looked up again because the tab was rebuilt after the add, and the views
    // found earlier may no longer exist.
    tab->body()->findChildren<MealGroupView*>().at(2)->tapDelete(0);
    auto* confirm = qobject_cast<ConfirmDialog*>(ModalOverlay::openOverlays(&run.window).value(0));
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_TRUE(run.session.buffer.entries().isEmpty());
    EXPECT_EQ(tab->body()->model().count(), 0);
}

// Every add into the Buffer that stops at its 50 entries tells how many it left out: 80 entries
// of a ration, a recipe or the day into a Buffer of 11 bring 39.
TEST(BufferTab, AnAddThatFillsTheBufferTellsHowManyWereLeftOut) {
    // The names are padded to two digits, so sorting by text keeps them in number order, and the
    // slots repeat from 0 to 4.
    QList<Eat> eighty;
    for (int i = 0; i < 80; ++i)
        eighty.append(
            makeEat(QStringLiteral("Продукт %1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 10, i % 5));
    DiaryWindow app(eighty);
    AppSession& session = app.session;
    TemplateName ration;
    ration.name = QStringLiteral("Большой");
    // Creating gives the id; the ration is loaded by it so that the detail page opened later gets
    // the stored one.
    ration = *session.stores.rations.loadRation(session.stores.rations.createRation(ration, eighty));
    Name4 recipe;
    recipe.name = QStringLiteral("Большой");
    QList<Eat> ingredients = eighty; // a recipe's are of no meal slot
    for (Eat& ingredient : ingredients)
        ingredient.clock = 0;
    recipe = *session.stores.recipes.loadRecipe(session.stores.recipes.createRecipe(recipe, ingredients));
    HomeScreen& home = *app.window.homeScreen();
    // Stops at the first action with this text. When there is none, a failure is recorded and the
    // test goes on.
    const auto trigger = [](QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action->trigger();
        }
        ADD_FAILURE() << text.toStdString();
    };
    // Five ways into the Buffer, each expected to end with the same count and the same message.
    const struct {
        const char* what;
        std::function<void()> add;
    } adds[] = {
        {"a ration's row",
         [&] {
             home.showTab(1);
             static_cast<RationsListPage*>(home.page(1))->addRowToBuffer(0);
         }},
        {"a recipe's row",
         [&] {
             home.showTab(3);
             static_cast<RecipesListPage*>(home.page(3))->addRowToBuffer(0);
         }},
        {"an open ration",
         [&] {
             RationDetailPage* page = RationDetailPage::open(&app.window, session, ration);
             QMenu menu;
             page->buildMenu(&menu);
             trigger(menu, QStringLiteral("Рацион добавить в Буфер"));
             // Closed again so that the next case starts from the home screen.
             page->close();
         }},
        {"an open recipe",
         [&] {
             RecipeDetailPage* page = RecipeDetailPage::open(&app.window, session, recipe);
             QMenu menu;
             page->buildMenu(&menu);
             trigger(menu, QStringLiteral("Рецепт добавить в Буфер"));
             page->close();
         }},
        {"the day",
         [&] {
             home.showTab(0);
             QMenu* menu = static_cast<PlanTabPage*>(home.page(0))->appBar()->openMenu();
             trigger(*menu, QStringLiteral("День в Буфер"));
             menu->close();
         }},
    };
    StatusMessages* bars = StatusMessages::of(&app.window);
    for (const auto& a : adds) {
        // Refilled for each case: 50 − 11 = 39 of the 80 fit and 80 − 39 = 41 do not. These are
        // the three numbers in the message.
        session.buffer.setEntries(QList<Eat>(11, makeEat(QStringLiteral("Запас"), 1, 1, 1, 1, 1, 4)));
        a.add();
        // Lets events posted by the add be handled before the message is read.
        QApplication::processEvents();
        EXPECT_EQ(session.buffer.count(), 50) << a.what;
        EXPECT_EQ(bars->currentText(),
                  QStringLiteral("В Буфер добавлено 39 из 80, не вошло 41: в Буфере не больше 50 продуктов."))
            << a.what;
        // Takes the message away so that the next case does not read this one; nothing may be
        // waiting behind it, so each add tells its result once.
        bars->expireCurrent();
        EXPECT_EQ(bars->pendingCount(), 0) << a.what;
    }
    // What fits is added without a word.
    TemplateName small;
    small.name = QStringLiteral("Малый");
    // Three entries into an emptied Buffer stay well below 50, so nothing is left out.
    session.stores.rations.createRation(small, eighty.mid(0, 3));
    session.buffer.setEntries({});
    home.showTab(1);
    // Row 1 is the small ration, listed after «Большой»; the count of three confirms it.
    static_cast<RationsListPage*>(home.page(1))->addRowToBuffer(1);
    EXPECT_EQ(session.buffer.count(), 3);
    EXPECT_EQ(bars->currentText(), QString());
}
