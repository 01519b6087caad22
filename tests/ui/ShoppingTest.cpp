// The shopping list from the side menu, a ration planned on several days, and printing.

#include "TestSession.h"
#include "core/app/DayArithmetic.h"
#include "core/shopping/ShoppingList.h"
#include "core/shopping/ShoppingTicks.h"
#include "core/store/Name4.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/DayMenu.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RuleTextEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/rations/RationDaysDialog.h"
#include "ui/rations/RationsListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/shell/SideMenu.h"
#include "ui/shopping/ShoppingPage.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>
#include <QTreeWidget>

#include <array>
#include <gtest/gtest.h>

namespace {

// The text must match whole, the ellipsis included. A miss is recorded as a failure of the running
// test and gives null.
QAction* menuAction(QMenu& menu, const char* text) {
    for (QAction* a : menu.actions()) {
        if (a->text() == str(text))
            return a;
    }
    ADD_FAILURE() << text;
    return nullptr;
}

// Days are plain numbers counted in the system's time zone, so the tests reach other days by
// adding: tomorrow is today() + 1.
std::int64_t today() {
    return DayArithmetic::dayNumber(QDate::currentDate(), QTimeZone::systemTimeZone());
}

// A home screen over a session whose diary plans the next days.
struct ShoppingApp {
    // The order of the members matters: home is built from session, which refers into s, and on
    // destruction home goes before the session it uses.
    TestSession s;
    AppSession& session = *s;
    HomeScreen home{session};

    ShoppingApp() {
        home.resize(450, 800);
        home.show();
    }
    // Saves an entry straight into the store. Each planned entry gets the same four nutrient
    // values, 3, 2, 10 and 80, which the workbook test looks for again. The day is set separately,
    // as makeEat is not given one.
    void plan(std::int64_t day, const char* name, double weight, int clock = 2) {
        Eat e = makeEat(str(name), weight, 3, 2, 10, 80, clock);
        e.day = day;
        session.stores.day.saveEntry(e);
    }
    // Takes the same way as a user, through the side menu. Gives null when the item is missing, no
    // page opened, or the last page is of another type, so callers must check.
    ShoppingPage* openFromMenu() {
        home.openSideMenu();
        auto* item = home.sideMenu()->findChild<QToolButton*>(QStringLiteral("shoppingItem"));
        if (!item)
            return nullptr;
        QTest::mouseClick(item, Qt::LeftButton);
        const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&home);
        return pages.isEmpty() ? nullptr : qobject_cast<ShoppingPage*>(pages.last());
    }
    // Joins a row's three columns with spaces, name, grams and the number of diary entries behind
    // it, and adds ✓ when its box is checked: two entries of 200 and 300 read "Кефир 500 2".
    QStringList rowTexts(ShoppingPage* page) {
        QStringList rows;
        for (int i = 0; i < page->list()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = page->list()->topLevelItem(i);
            rows << item->text(0) + u' ' + item->text(1) + u' ' + item->text(2) +
                        (item->checkState(0) == Qt::Checked ? QStringLiteral(" ✓") : QString());
        }
        return rows;
    }
};

// The print dialog open over the window, or null.
QPrintDialog* openPrintDialog() {
    // Qt's print dialog is a window of its own, not a ModalOverlay, so it is looked for among all
    // top-level windows. Hidden ones are passed over, since a dialog closed earlier may still
    // exist.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible())
            return d;
    }
    return nullptr;
}

// The file Qt's print dialog offers for a PDF.
QString offeredPdf(QPrintDialog* dialog) {
    // The field's name comes from Qt's own dialog form. Without the field, the text returned
    // matches no path and shows the reason in the failure message.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    return field ? field->text() : QStringLiteral("no file field");
}

} // namespace

TEST(ShoppingPage, OpensOnTheNextSevenDaysAndKeepsTicksWhileTheirRowsStayTheSame) {
    ShoppingApp app;
    const std::int64_t tomorrow = today() + 1;
    app.plan(today(), "Сегодняшний хлеб", 100); // not in the range
    app.plan(tomorrow, "Кефир", 200);
    // Differs from the first name only in case, so both make one row: 200 + 300 = 500 g from 2
    // entries, under the spelling planned first.
    app.plan(tomorrow + 3, "кефир", 300);
    // Planned on the range's last day, which must still count.
    app.plan(tomorrow + 6, "Яблоко", 150);

    ShoppingPage* page = app.openFromMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->firstDay(), tomorrow);
    EXPECT_EQ(page->lastDay(), tomorrow + 6);
    EXPECT_EQ(app.rowTexts(page), QStringList({str("Кефир 500 2"), str("Яблоко 150 1")}));
    EXPECT_TRUE(page->viewButton(Shopping::RecipeView::Ingredients)->isChecked());
    EXPECT_EQ(page->firstDayButton()->accessibleName(),
              str("Первый день: ") + DayArithmetic::dayTitle(tomorrow));

    // Ticked by keyboard: Space on the current row.
    page->list()->setFocus();
    page->list()->setCurrentItem(page->list()->topLevelItem(1));
    QTest::keyClick(page->list(), Qt::Key_Space);
    EXPECT_EQ(app.rowTexts(page), QStringList({str("Кефир 500 2"), str("Яблоко 150 1 ✓")}));
    EXPECT_TRUE(page->summary()->text().contains(str("отмечено: 1")))
        << page->summary()->text().toStdString();

    // A restart: a new session on the same folder, the page opened anew.
    {
        // Shares only the folder with the first session, so a tick seen here was read from disk.
        AppSession restarted(app.session.database.folder());
        ShoppingPage again(&app.home, restarted);
        EXPECT_EQ(app.rowTexts(&again), QStringList({str("Кефир 500 2"), str("Яблоко 150 1 ✓")}));
        // Another range keeps its own ticks (none).
        again.showRange(tomorrow, tomorrow + 5);
        // One day shorter, the range loses the apples planned on tomorrow + 6; the kefir's two
        // days are still inside.
        EXPECT_EQ(app.rowTexts(&again), QStringList({str("Кефир 500 2")}));
    }

    // The apples change: their tick goes, the kefir's stays.
    page->setTicked(0, true);
    // Brings the apples to 150 + 50 = 200 g from 2 entries. A tick stands for the row as it was
    // when ticked, so the changed row loses it.
    app.plan(tomorrow + 2, "Яблоко", 50);
    page->showRange(tomorrow, tomorrow + 6);
    EXPECT_EQ(app.rowTexts(page), QStringList({str("Кефир 500 2 ✓"), str("Яблоко 200 2")}));
    EXPECT_TRUE(QFileInfo::exists(
        QDir(app.session.database.folder()).filePath(QStringLiteral("shopping-ticks.json"))))
        << "the ticks live beside the database, not in it";

    QTest::keyClick(page, Qt::Key_Escape);
    QTest::qWait(1);
    EXPECT_TRUE(FullPageOverlay::openPages(&app.home).isEmpty());
}

TEST(ShoppingPage, OpensOverAPipeOrADamagedTicksFileAndTellsWhereTheOldTicksWent) {
    ShoppingApp app;
    const std::int64_t tomorrow = today() + 1;
    app.plan(tomorrow, "Кефир", 200);
    const QString path = QDir(app.session.database.folder()).filePath(QStringLiteral("shopping-ticks.json"));
    {
        // A pipe stands where the ticks file belongs, and reading one can block until something
        // writes to it. released() must still be false once the page is built, and the list must
        // be there without ticks.
        PipeInPlace pipe(path);
        ShoppingPage page(&app.home, app.session);
        EXPECT_FALSE(pipe.released()) << "opening the page waited on the pipe";
        EXPECT_EQ(app.rowTexts(&page), QStringList({str("Кефир 200 1")}));
    }
    StatusMessages* bars = StatusMessages::of(&app.home);
    EXPECT_TRUE(bars->currentText().contains(str("Файл сохранен как"))) << bars->currentText().toStdString();
    // Must go first: messages queue, and the next check would otherwise still see this one.
    bars->expireCurrent();

    // Damaged: set aside, told, and the ticks start afresh in a sound file.
    writeFile(path, "{\"1:7:ingredients\": {\"rows\": {\"ХЛЕБ\"");
    // The file's JSON breaks off in the middle, and building the page is what reads it.
    ShoppingPage page(&app.home, app.session);
    EXPECT_TRUE(bars->currentText().startsWith(str("Отметки списка покупок повреждены и не прочитаны.")))
        << bars->currentText().toStdString();
    page.setTicked(0, true);
    EXPECT_EQ(app.rowTexts(&page), QStringList({str("Кефир 200 1 ✓")}));
    // Read back through a separate ShoppingTicks, so the tick has reached the file. Rows are known
    // there by their name in capitals: "Кефир" becomes "КЕФИР".
    EXPECT_EQ(ShoppingTicks(app.session.database.folder())
                  .load(ShoppingTicks::rangeKey(tomorrow, tomorrow + 6, false), page.rows())
                  .ticked,
              QSet<QString>{str("КЕФИР")});
    // Two files were set aside, the pipe and the broken text. QDir::System is needed because Qt
    // lists a pipe as a system file, not an ordinary one.
    EXPECT_EQ(QDir(app.session.database.folder())
                  .entryList({QStringLiteral("shopping-ticks-damaged-*.json")}, QDir::Files | QDir::System)
                  .size(),
              2);
}

TEST(ShoppingPage, ShowsRecipesAsIngredientsOrDishesAndAnEmptyRangeSaysSo) {
    ShoppingApp app;
    Name4 salad;
    salad.name = str("Салат");
    salad.weight = 0; // the ingredients' 300 g stand for it
    app.session.stores.recipes.createRecipe(
        salad, {makeEat(str("Огурец"), 200, 1, 0, 3, 15), makeEat(str("Сметана"), 100, 3, 20, 3, 200)});
    const std::int64_t tomorrow = today() + 1;
    // Half of the 300 g, so the list asks for 200 / 2 = 100 g of cucumber and 100 / 2 = 50 g of
    // sour cream. The recipe is found although its name differs in case.
    app.plan(tomorrow, "салат", 150);

    ShoppingPage page(&app.home, app.session);
    EXPECT_EQ(app.rowTexts(&page), QStringList({str("Огурец 100 1"), str("Сметана 50 1")}));
    // As a dish the entry stays one row, spelled as in the diary and not as in the recipe.
    QTest::mouseClick(page.viewButton(Shopping::RecipeView::Dishes), Qt::LeftButton);
    EXPECT_EQ(app.rowTexts(&page), QStringList({str("салат 150 1")}));
    EXPECT_FALSE(page.list()->topLevelItem(0)->icon(0).isNull()) << "a dish shows the recipe icon";

    page.showRange(tomorrow + 10, tomorrow + 12);
    EXPECT_EQ(page.list()->topLevelItemCount(), 0);
    EXPECT_EQ(page.summary()->text(), str("В дневнике на эти дни ничего не запланировано."));
    EXPECT_FALSE(page.findChild<QPushButton*>(QStringLiteral("shoppingPrint"))->isEnabled());
}

TEST(ShoppingPage, ExportsAWorkbookWithTheGramsToBuy) {
    ShoppingApp app;
    TestFolder documents;
    // Set through a static call for the whole process, so the test takes it back after saving;
    // later tests would otherwise still be pointed at this test's folder.
    WorkbookExport::setDocumentsFolderForTests(documents.path());
    const std::int64_t tomorrow = today() + 1;
    app.plan(tomorrow, "Кефир", 200);
    // The half gram makes the sum 200 + 250.5 = 450.5, which tells rounding up to 451 from cutting
    // off to 450.
    app.plan(tomorrow + 1, "Кефир", 250.5);

    ShoppingPage page(&app.home, app.session);
    page.exportList();
    const QList<ModalOverlay*> dialogs = ModalOverlay::openOverlays(&app.home);
    ASSERT_FALSE(dialogs.isEmpty());
    auto* dialog = qobject_cast<NameDialog*>(dialogs.last());
    ASSERT_NE(dialog, nullptr);
    const QString name = dialog->field()->toPlainText();
    EXPECT_TRUE(name.startsWith(QStringLiteral("shopping-"))) << name.toStdString();
    dialog->save();
    WorkbookExport::setDocumentsFolderForTests(QString());

    const Workbook::ReadResult read =
        Workbook::readWorkbookFile(QDir(documents.path()).filePath(name + ".xlsx"));
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    ASSERT_EQ(read.entries.size(), 1);
    EXPECT_EQ(read.entries[0].name, str("Кефир"));
    EXPECT_EQ(read.entries[0].weight, 451); // rounded up
    // Per 100 g, as planned: each value from its own column.
    const Eat& kefir = read.entries[0];
    // Both entries have the same values per 100 g, so merging must leave them as they are; the
    // four numbers differ, so two swapped columns would show.
    EXPECT_EQ((std::array{kefir.prote, kefir.fat, kefir.carb, kefir.calo}),
              (std::array{3.0, 2.0, 10.0, 80.0}));
}

TEST(ShoppingPage, PrintOpensQtsPrintDialogAndThePageHoldsTheTicks) {
    ShoppingApp app;
    TestFolder documents;
    // Not there yet: a first PDF makes it.
    const QString folder = QDir(documents.path()).filePath(str("Документы"));
    WorkbookExport::setDocumentsFolderForTests(folder);
    const std::int64_t tomorrow = today() + 1;
    app.plan(tomorrow, "Кефир", 200);
    app.plan(tomorrow, "Хлеб", 300);
    ShoppingPage page(&app.home, app.session);
    page.setTicked(1, true);
    const QString printed = page.printedPage().plainText();
    EXPECT_TRUE(printed.contains(Shopping::title(tomorrow, tomorrow + 6)));
    EXPECT_EQ(printed.count(QChar(u'\u2612')), 1);
    EXPECT_EQ(printed.count(QChar(u'\u2610')), 1);

    QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("shoppingPrint")), Qt::LeftButton);
    // The click has returned with the dialog still open, so it does not run a loop of its own; a
    // blocking dialog would hold the test up here.
    QPrintDialog* dialog = openPrintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->windowTitle().contains(str("Список покупок")));
    // The PDF is offered in Documents under the whole title, the last day's year too.
    const QString pdf =
        QDir(folder).filePath(Shopping::title(tomorrow, tomorrow + 6) + QStringLiteral(".pdf"));
    EXPECT_EQ(offeredPdf(dialog), pdf);
    // Accepting prints straight to the offered path and has to make the missing folder on the way.
    dialog->accept();
    WorkbookExport::setDocumentsFolderForTests(QString());
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF")) << pdf.toStdString();
}

TEST(RationOnDays, TheItemMenuAsksAboutBusyDaysAndAddsTheRationToEachDay) {
    ShoppingApp app;
    TemplateName header;
    header.name = str("Будни");
    const std::int64_t ration = app.session.stores.rations.createRation(
        header, {makeEat(str("Омлет"), 150, 10, 10, 1, 150, 0), makeEat(str("Суп"), 300, 3, 2, 5, 50, 2)});
    const std::int64_t first = today() + 1;
    // The one busy day of the three: the question below must say 1 of 3.
    app.plan(first + 1, "Кофе", 200, 0);
    app.home.showTab(1);
    auto* list = qobject_cast<RationsListPage*>(app.home.page(1));
    ASSERT_NE(list, nullptr);

    QMenu menu;
    list->buildRowMenu(&menu, 0);
    menuAction(menu, "На несколько дней…")->trigger();
    auto* dialog = qobject_cast<RationDaysDialog*>(ModalOverlay::openOverlays(&app.home).value(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->firstDay(), first);
    EXPECT_EQ(dialog->countField()->value(), 7);
    EXPECT_EQ(dialog->countField()->maximum(), 31);

    // Asks the store anew each time, so the counts show what was written and not what a page
    // displays.
    const auto rowsOf = [&](std::int64_t day) {
        return app.session.stores.day.loadDayEntries(day).entries.size();
    };
    // "Нет" to the question writes nothing; the dialog stays.
    dialog->countField()->setValue(3);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    auto* question = qobject_cast<QuestionDialog*>(ModalOverlay::openOverlays(&app.home).last());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("dialogMessage"))
                    ->text()
                    .contains(str("На 1 из 3 дней уже есть записи. Добавить к ним?")));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("noButton")), Qt::LeftButton);
    // Even a day without entries stays empty: nothing is written before the answer.
    EXPECT_EQ(rowsOf(first), 0);
    ASSERT_EQ(ModalOverlay::openOverlays(&app.home).last(), dialog);

    // "Да": every day gets both entries in their slots.
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    question = qobject_cast<QuestionDialog*>(ModalOverlay::openOverlays(&app.home).last());
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(rowsOf(first), 2);
    // The coffee that was there plus the ration's two entries; the fourth day, outside the chosen
    // three, stays empty.
    EXPECT_EQ(rowsOf(first + 1), 3);
    EXPECT_EQ(rowsOf(first + 2), 2);
    EXPECT_EQ(rowsOf(first + 3), 0);
    EXPECT_EQ(app.session.stores.day.loadDayEntries(first + 2).entries.last().clock, 2);
    EXPECT_TRUE(ModalOverlay::openOverlays(&app.home).isEmpty());
    // Two entries on three days make 6.
    EXPECT_EQ(StatusMessages::of(&app.home)->currentText(), str("Добавлено 6 продуктов на 3 дн."));
    EXPECT_EQ(app.session.stores.rations.countEntries(ration), 2) << "the ration keeps its entries";
}

TEST(RationOnDays, TheDayPageShowsTheAddedEntries) {
    ShoppingApp app;
    TemplateName header;
    header.name = str("Будни");
    app.session.stores.rations.createRation(header, {makeEat(str("Суп"), 300, 3, 2, 5, 50, 2)});
    const std::int64_t first = today() + 1;
    app.session.day.show(first);
    app.home.showTab(0);
    auto* plan = qobject_cast<PlanTabPage*>(app.home.page(0));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->body()->dayEntries().count(), 0);

    // Closing deletes the dialog: it lives on the heap as when opened from a menu.
    auto* dialog = new RationDaysDialog(&app.home, app.session,
                                        app.session.stores.rations.loadRations().first().id, str("Будни"));
    dialog->countField()->setValue(1);
    dialog->add(); // no busy day: no question
    // The test reloads nothing itself: the page on screen takes up what the dialog saved.
    EXPECT_EQ(plan->body()->dayEntries().count(), 1);
}

TEST(PrintMenus, DayAndRationMenusOfferPrintingWhenThereIsSomethingToPrint) {
    ShoppingApp app;
    app.session.day.show(today());
    app.home.showTab(0);
    auto* plan = qobject_cast<PlanTabPage*>(app.home.page(0));
    ASSERT_NE(plan, nullptr);
    // build looks at the day when it is called, so the same day gets a second menu after an entry
    // is planned.
    QMenu empty;
    DayMenu::build(&empty, app.session, *plan->body());
    EXPECT_FALSE(menuAction(empty, "Печать…")->isEnabled());

    app.plan(today(), "Суп", 300);
    QMenu full;
    DayMenu::build(&full, app.session, *plan->body());
    QAction* print = menuAction(full, "Печать…");
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    QPrintDialog* dialog = openPrintDialog();
    ASSERT_NE(dialog, nullptr);
    // Today is printed by its date, with the year, and never as "Сегодня".
    const QString date =
        QLocale(QLocale::Russian).toString(QDate::currentDate(), QStringLiteral("dd MMMM yyyy"));
    EXPECT_TRUE(dialog->windowTitle().contains(str("План питания: ") + date))
        << dialog->windowTitle().toStdString();
    EXPECT_TRUE(QFileInfo(offeredPdf(dialog)).fileName().startsWith(str("План питания ") + date))
        << offeredPdf(dialog).toStdString();
    dialog->reject();
}
