/*
 * Drives the rations tab of a home screen over a test session and compares what the user would see
 * with what the database holds. RationsApp owns the session and the screen, puts rations straight
 * into the store, switches to the tab and finds the topmost detail page. The tests tap rows,
 * trigger menu entries by their visible text or answer dialogs, then read the list, the stores,
 * the Buffer and the status messages. Rows are addressed by position in name order, so the names
 * chosen for the rations decide which row a test works on.
 */
#include "AddBySearch.h"
#include "AnsweringChooser.h"
#include "ItemListTaps.h"
#include "NameDialogInput.h"
#include "TestSession.h"
#include "TestSupport.h"
#include "WorkWait.h"
#include "core/app/DayArithmetic.h"
#include "core/store/SqlAccess.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "ui/kit/DetailTitleBar.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/StatusMessages.h"
#include "ui/rations/RationDetailBody.h"
#include "ui/rations/RationDetailPage.h"
#include "ui/rations/RationsListPage.h"
#include "ui/shell/HomeScreen.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <SQLiteCpp/Database.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// `n` entries named "<prefix>00".., spread over the five slots.
QList<Eat> numbered(int n, const QString& prefix) {
    QList<Eat> entries;
    // The number is padded to two digits, so up to 100 names sort as text in the order they were
    // made. Entry 7 is "<prefix>07" in slot 7 % 5 = 2, and a test can work the slot out again from
    // the name.
    for (int i = 0; i < n; ++i)
        entries.append(
            makeEat(prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 100, i % 5));
    return entries;
}

// Finds an entry by its exact visible text. The failure is recorded before nullptr goes back, so
// the output names the text that was not found.
QAction* action(QMenu& menu, const char* text) {
    for (QAction* a : menu.actions()) {
        if (a->text() == str(text))
            return a;
    }
    ADD_FAILURE() << text;
    return nullptr;
}

// The «Рационы» tab of a home screen over a session with the given rations.
struct RationsApp {
    // The order of these members matters: the screen refers to the session, so it is built after
    // it and destroyed before it.
    TestSession s;
    AppSession& session = *s;
    HomeScreen home{session};

    RationsApp() {
        home.resize(450, 800);
        home.show();
    }
    // Writes through the store and not through the session's own createRation(). The texts for
    // calories and ratio are stored as given, whatever the entries add up to, and empty ones stand
    // for a ration whose totals were not worked out yet. The id returned is also what its entries
    // carry in `day`.
    std::int64_t addRation(const char* name, const QList<Eat>& entries, const char* calo = "",
                           const char* ratio = "") {
        TemplateName header;
        header.name = str(name);
        header.calo = str(calo);
        header.ratio = str(ratio);
        return session.stores.rations.createRation(header, entries);
    }
    // Has a side effect: it brings the rations tab to the front on each call, and so does
    // rowText(), which goes through it.
    RationsListPage* list() {
        home.showTab(1);
        return qobject_cast<RationsListPage*>(home.page(1));
    }
    // Takes the last of the open pages, the one on top. It gives nullptr both when no page is open
    // and when the top one is of another kind, so a test can also use it to show that nothing was
    // opened.
    RationDetailPage* detail() {
        const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&home);
        return pages.isEmpty() ? nullptr : qobject_cast<RationDetailPage*>(pages.last());
    }
    // What a row draws: its name, and at its right end the value over the note.
    QString rowText(int row, const char* part) {
        const ItemListPage::Item& item = list()->items().at(row);
        const QString shown = QString::fromLatin1(part);
        // A part other than "name" or "value" gives the note.
        return shown == u"name" ? item.name : shown == u"value" ? item.value : item.note;
    }
    // SQLite's running total of rows inserted, updated or deleted through this connection. Two
    // equal readings mean that nothing was written through it in between; writes of another
    // connection do not count.
    int changes() { return session.database.connection().getTotalChanges(); }
};

} // namespace

// Follows a ration from its row to its open page and a food from the search into the store. The
// row texts are the stored ones: "1850" appears although the three small entries come nowhere near
// it.
TEST(RationsList, RowsShowTheStoredTextsAndATapOpensTheRationToAddTo) {
    RationsApp app;
    const std::int64_t weekdays = app.addRation("Будни", numbered(3, str("Каша ")), "1850", "25-30-45");
    app.addRation("Выходные", {}); // never opened: empty texts
    RationsListPage* list = app.list();
    ASSERT_EQ(list->rations().size(), 2);
    EXPECT_EQ(app.rowText(0, "name"), str("Будни"));
    EXPECT_EQ(app.rowText(0, "value"), str("1850"));
    EXPECT_EQ(app.rowText(0, "note"), str("25-30-45"));
    EXPECT_EQ(app.rowText(1, "value"), QString());
    EXPECT_EQ(app.rowText(1, "note"), QString());

    // Switched on beforehand, so that the check below shows that opening a ration ends the
    // selection of entries.
    app.session.state.setEntrySelectMode(true);
    tapItemRow(list, 0);
    RationDetailPage* detail = app.detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(app.session.state.entrySelectMode());
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailName"))->text(), str("Будни"));
    EXPECT_EQ(detail->body()->model().count(), 3);

    // A food added in the open ration goes into it, in the slot whose add area was tapped.
    const QString added = addBySearch(&app.home, detail->body(), 3, str("кефир"));
    ASSERT_FALSE(added.isEmpty());
    // Read from the store again and not from the page, to prove that the food was saved and not
    // just shown.
    const QList<Eat> stored = app.session.stores.rations.loadEntries(weekdays);
    ASSERT_EQ(stored.size(), 4);
    const auto kefir =
        std::find_if(stored.begin(), stored.end(), [&](const Eat& entry) { return entry.name == added; });
    ASSERT_NE(kefir, stored.end());
    // For an entry of a ration `day` holds the ration's id, not a day number.
    EXPECT_EQ(kefir->day, weekdays);
    EXPECT_EQ(kefir->clock, 3);
    EXPECT_EQ(kefir->weight, 100);
    EXPECT_EQ(detail->body()->model().count(), 4);
    // The search can also serve the diary, so the shown day must have stayed empty.
    EXPECT_TRUE(app.session.day.load().entries.isEmpty());
}

// Goes through selection mode twice, first to copy and then to delete. The rations hold 30, 2 and
// 30 entries, so the two flagged first come to 60, more than the 50 at which adding a single
// ration stops.
TEST(RationsList, SelectionModeFlagsRowsAndItsMenuWorksOnTheFlaggedOnes) {
    RationsApp app;
    const std::int64_t first = app.addRation("Будни", numbered(30, str("Каша ")));
    app.addRation("Вторник", numbered(2, str("Суп ")));
    const std::int64_t third = app.addRation("Выходные", numbered(30, str("Блины ")));
    RationsListPage* list = app.list();

    // A menu's entries are enabled or disabled when it is built, so each state of the list needs a
    // freshly built one.
    QMenu closed;
    list->buildTabMenu(&closed);
    EXPECT_FALSE(action(closed, "Выбор добавить в Буфер")->isEnabled());
    EXPECT_FALSE(action(closed, "Создать рацион из Буфера")->isEnabled()); // the Buffer is empty
    action(closed, "Отменить/Выбрать")->trigger();
    ASSERT_TRUE(list->selectionMode());
    // Selecting, but nothing flagged yet: nothing to work on.
    QMenu unflagged;
    list->buildTabMenu(&unflagged);
    EXPECT_FALSE(action(unflagged, "Выбор добавить в Буфер")->isEnabled());
    EXPECT_FALSE(action(unflagged, "Удалить выбранное")->isEnabled());

    // In selection mode a tap on the row's body and one on its check box do the same, so both ways
    // are used here.
    list->tapRow(0); // flags it; nothing opens
    EXPECT_EQ(app.detail(), nullptr);
    tapItemRow(list, 2, ItemRowPart::End); // its check box
    EXPECT_EQ(list->flaggedRows(), (QList<int>{0, 2}));
    QMenu open;
    list->buildTabMenu(&open);
    ASSERT_TRUE(action(open, "Выбор добавить в Буфер")->isEnabled());
    action(open, "Выбор добавить в Буфер")->trigger();
    // Every entry of both, in list order, beyond 50.
    const QList<Eat>& buffer = app.session.buffer.entries();
    ASSERT_EQ(buffer.size(), 60);
    // Entries keep the id of the ration they came from, which shows the order: the first ration's
    // come first, the third's last.
    EXPECT_EQ(buffer.first().day, first);
    EXPECT_EQ(buffer.last().day, third);
    EXPECT_FALSE(list->selectionMode());

    // The earlier flags must be gone by now. Were row 0 still flagged, «Будни» would be deleted
    // along with the two rows tapped here.
    list->setSelectionMode(true);
    list->tapRow(1);
    list->tapRow(2);
    list->deleteSelected();
    ASSERT_EQ(list->rations().size(), 1);
    EXPECT_EQ(list->rations()[0].name, str("Будни"));
    // The entries must go with their ration, or they would stay behind under an id that no ration
    // has.
    EXPECT_EQ(app.session.stores.rations.countEntries(third), 0);
    EXPECT_FALSE(list->selectionMode());
}

TEST(RationsList, AThousandRationsMakeNoWidgetEachAndTheLastOneIsReached) {
    RationsApp app;
    // One transaction around the inserts spares a commit for each of the thousand rows.
    Sql::transaction(app.session.database.connection(), [&] {
        for (int i = 0; i < 1000; ++i)
            Sql::rawUpdate(
                app.session.database.connection(),
                QStringLiteral("insert into name2 (name, calo, ratio) values (?, '1500', '30-20-50')"),
                {QStringLiteral("Рацион %1").arg(i, 4, 10, QLatin1Char('0'))});
    });
    // Names are padded to four digits, so name order is number order and row 999 is «Рацион 0999».
    RationsListPage* list = app.list();
    ASSERT_EQ(list->items().size(), 1000);
    // The limit is far below the 1000 rows but leaves room for the page's own widgets. One widget
    // per row would break it at once.
    EXPECT_LT(list->findChildren<QWidget*>().size(), 60) << "the rows are drawn, not made of widgets";
    tapItemRow(list, 999);
    RationDetailPage* detail = app.detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("detailName"))->text(), str("Рацион 0999"));
}

// Reloads the list in three ways: while it is shown, while it is behind another tab, and after a
// write by another connection. In the first two the new row lands at the end and nothing above it
// moves; in the third the focused row itself moves.
TEST(RationsList, AReloadKeepsThePlaceOfTheListAndItsKeyboardRow) {
    RationsApp app;
    for (int i = 0; i < 100; ++i)
        app.addRation(QStringLiteral("Рацион %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), {});
    RationsListPage* list = app.list();
    QScrollBar* bar = list->rowsView()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    ASSERT_GT(place, 0);
    // Puts the keyboard on the right-hand part of row 40, so that the checks below can tell both a
    // lost row and a lost part.
    list->rowsView()->keepPlace(place, 40, ItemRowPart::End, false);
    // Shown: reloaded at once; hidden: when shown again.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "behind another tab");
        if (!shown)
            app.home.showTab(0);
        // Both names sort after every «Рацион …», and «Ячменный» after «Яблочный», so each becomes
        // the last row while row 40 stays the same ration.
        app.addRation(shown ? "Яблочный" : "Ячменный", {});
        if (!shown)
            app.list();
        // The reload may wait for the event loop, so pending events have to run before the list is
        // read.
        QApplication::processEvents();
        EXPECT_EQ(list->items().last().name, str(shown ? "Яблочный" : "Ячменный")); // reloaded
        EXPECT_EQ(bar->value(), place);
        EXPECT_EQ(list->rowsView()->focusedRow(), 40);
        EXPECT_EQ(list->rowsView()->focusedPart(), ItemRowPart::End);
    }
    EXPECT_EQ(list->items().size(), 102);

    // Another program renames the ration under the keyboard: the list is read whole, and the
    // keyboard goes with the ration to its new place.
    const std::optional<std::int64_t> focused = list->items().at(40).id;
    ASSERT_TRUE(focused);
    {
        // A second connection to the same file plays the other program. It is closed at the end of
        // this block, before the list looks for the change.
        SQLite::Database other(app.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
        other.exec("update name2 set name = 'Ааа' where id = " + std::to_string(*focused));
    }
    // Asks for the check by hand, so the test need not wait for the window to make it.
    app.session.database.connection().lookForOtherWriters();
    QApplication::processEvents();
    ASSERT_EQ(list->items().first().name, str("Ааа"));
    // «Ааа» sorts before all the other names, so the ration goes from row 40 to row 0 and the
    // keyboard with it.
    EXPECT_EQ(list->rowsView()->focusedRow(), 0);
    EXPECT_EQ(list->rowsView()->focusedPart(), ItemRowPart::End);
}

// The list on screen follows every kind of write by changing the rows it touched alone: after each,
// its rows are those of the plain query, each as high as when the same rows are shown anew (the
// heights of the rows that stayed are kept, and must stay theirs).
TEST(RationsList, TheListFollowsEveryWriteAndItsRowsKeepTheirHeights) {
    RationsApp app;
    // Makes some names much longer than others, so that rows can differ in height and a height
    // left at the wrong row shows.
    const QString longTail = QStringLiteral(" с овощами, крупами и кисломолочными продуктами без сахара");
    QList<std::int64_t> ids;
    for (const char* name : {"Будни", "Выходные", "Зима", "Лето", "Осень"})
        ids.append(app.addRation(name, {}, "1500", "30-20-50"));
    SQLite::Database other(app.session.database.path().toStdString(), SQLite::OPEN_READWRITE);
    // If the session's connection holds a lock, this one waits up to five seconds for it instead
    // of failing at once.
    other.setBusyTimeout(5000);
    // Goes past the session's methods but uses its connection, so the list has to notice a plain
    // SQL write too.
    const auto own = [&](const QString& sql) { Sql::rawUpdate(app.session.database.connection(), sql); };
    const auto foreign = [&](const char* sql) {
        other.exec(sql);
        app.session.database.connection().lookForOtherWriters(); // as the window looks
    };
    RationsListPage* list = app.list();

    // The writes build on each other, so their order matters: each starts from the rows the last
    // one left, and the undo and redo steps count on the session's writes before them. Five
    // rations become seven with the copy and the creation, six with the delete, five again after
    // the three steps back, six with «Гость» and four at the end. A write put in between changes
    // what the later ones meet.
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"renamed to the top, and long", [&] { app.session.renameRation(ids[3], str("Ааа") + longTail); }},
        {"renamed to the end", [&] { app.session.renameRation(ids[0], str("Яблочный")); }},
        {"a copy under a name taken", [&] { app.session.copyRation(ids[1], str("Выходные")); }},
        {"created, long", [&] { app.session.createRation(str("Весна") + longTail, {}); }},
        {"its texts changed",
         [&] {
             // Name and place stay the same and just the two texts change, so this row must be
             // redrawn without being moved.
             own(QStringLiteral("update name2 set calo = '999', ratio = '10-10-80' where id = %1")
                     .arg(ids[2]));
         }},
        {"deleted", [&] { app.session.deleteRations({ids[1]}); }},
        {"the delete taken back", [&] { ASSERT_TRUE(app.session.history.undo()); }},
        {"and made again", [&] { ASSERT_TRUE(app.session.history.redo()); }},
        {"the delete, the creation and the copy taken back",
         [&] {
             // Undo runs backwards: the delete first, then the creation, then the copy. The SQL
             // update made between them is not a step of the history and stays.
             for (int step = 0; step < 3; ++step)
                 ASSERT_TRUE(app.session.history.undo());
         }},
        {"another program's rows",
         [&] {
             // An insert and a rename arrive together, so one look at the database must bring in
             // both.
             foreign("insert into name2 (name, calo, ratio) values ('Гость', '1', '1-1-1');"
                     "update name2 set name = 'Ёж' where name = 'Зима'");
         }},
        {"several deleted at once",
         [&] {
             // The first of these is the ration the other program has just renamed to «Ёж»; it is
             // still found, because ids and not names are passed.
             app.session.deleteRations({ids[2], ids[4]});
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        w.write();
        QApplication::processEvents();
        QStringList expected;
        // The expected rows come from the database itself, so its own sorting decides, also for
        // letters such as «Ё». The id settles the order of equal names, which the copy needs.
        for (const RowMap& row : Sql::rawQuery(app.session.database.connection(),
                                               QStringLiteral("select * from name2 order by name, id"))) {
            const TemplateName ration = TemplateName::fromRow(row);
            expected << ration.name + u'|' + ration.calo + u'|' + ration.ratio;
        }
        QStringList shown;
        QList<int> heights;
        for (int row = 0; row < list->items().size(); ++row) {
            const ItemListPage::Item& item = list->items().at(row);
            shown << item.name + u'|' + item.value + u'|' + item.note;
            // Heights are taken before showItems() below lays the rows out anew; read after it,
            // they would be compared with themselves.
            heights << list->rowsView()->rowRect(row).height();
        }
        // Stops here on a difference, since heights of different rows could not be compared.
        ASSERT_EQ(shown, expected);
        ASSERT_EQ(list->rations().size(), expected.size());
        QList<int> anew;
        // Shows the same rows from scratch as the measure for the heights. It is given a copy, so
        // that the argument does not depend on the list being replaced.
        list->showItems(QList<ItemListPage::Item>(list->items()));
        for (int row = 0; row < list->items().size(); ++row)
            anew << list->rowsView()->rowRect(row).height();
        EXPECT_EQ(heights, anew);
    }
}

// The Buffer has 48 entries and the ration five, so two fit and three are left out.
TEST(RationsList, AddingOneRationToTheBufferStopsAtFiftyAndSortsIt) {
    RationsApp app;
    app.addRation("Будни", numbered(5, str("Каша ")));
    app.session.buffer.setEntries(numbered(48, str("Буфер ")));
    RationsListPage* list = app.list();
    QMenu menu;
    list->buildRowMenu(&menu, 0);
    action(menu, "Добавить к Буферу")->trigger();
    const QList<Eat>& buffer = app.session.buffer.entries();
    ASSERT_EQ(buffer.size(), 50);
    // Ids are numbered anew from 0 to 49 in the order of the places, for old and added entries
    // alike.
    for (int i = 0; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i].id, i);
}

TEST(RationsList, ItemExportsTakeTheRowsOwnRation) {
    RationsApp app;
    app.addRation("Будни", numbered(3, str("Каша ")));
    app.addRation("Пустой", {});
    RationsListPage* list = app.list();
    list->openRation(0); // the last opened ration must not be what the other row exports
    app.detail()->back();

    TestFolder documents;
    // Sends exports to the test's own folder. The setting is static and outlives the test, so the
    // last line sets it back.
    WorkbookExport::setDocumentsFolderForTests(documents.path());
    list->exportRow(1, true);
    // An empty ration is turned down before a name is asked for, so there is a message and no
    // dialog.
    EXPECT_EQ(openNameDialog(&app.home), nullptr);
    EXPECT_EQ(StatusMessages::of(&app.home)->currentText(),
              str("В Рационе нет продуктов, \nэкспортировать нечего!"));

    list->exportRow(0, false);
    NameDialog* dialog = openNameDialog(&app.home);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().startsWith(QStringLiteral("list-")));
    // submitName() gives back the dialog's complaint; an empty text means that the name was taken.
    EXPECT_EQ(submitName(&app.home, str("Будни списком")), QString());
    // Reads the written file back: three entries can only be from row 0, because the other ration
    // has none.
    EXPECT_EQ(Workbook::readWorkbookFile(documents.file(str("Будни списком.xlsx"))).count(), 3);
    WorkbookExport::setDocumentsFolderForTests(QString());
}

TEST(RationsList, DeletingARowAsksFirst) {
    RationsApp app;
    const std::int64_t ration = app.addRation("Будни", numbered(3, str("Каша ")));
    RationsListPage* list = app.list();
    // Opens the question; the click on the yes button below is the answer that lets the delete go
    // on.
    list->deleteRow(0);
    auto* dialog = app.home.window()->findChild<ModalOverlay*>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_TRUE(list->rations().isEmpty());
    EXPECT_EQ(app.session.stores.rations.countEntries(ration), 0);
}

// Opens and closes the same ration twice. The stored text is empty at first, so the first closing
// has a new total to write; the second works out the same 813 and must leave both database and
// list alone.
TEST(RationDetail, ClosingStoresChangedTotalsOnceAndRefreshesTheList) {
    RationsApp app;
    // 812.6 kcal: 300 g × 150 + 100 g × 362.6.
    app.addRation("Будни", {makeEat(str("Гречка"), 300, 4, 1, 22, 150, 0),
                            makeEat(str("Орехи"), 100, 15, 40, 10, 362.6, 3)});
    RationsListPage* list = app.list();
    list->openRation(0);
    RationDetailPage* detail = app.detail();
    ASSERT_NE(detail, nullptr);
    QTest::mouseClick(detail->titleBar()->findChild<QAbstractButton*>(QStringLiteral("backButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(detail->isClosed());
    EXPECT_EQ(app.session.stores.rations.loadRations()[0].calo, str("813"));
    EXPECT_EQ(app.rowText(0, "value"), str("813")); // the list reloaded

    // The spy and the count of changes start after the first closing, so they see the second one
    // alone.
    QSignalSpy reloads(list->rowsView()->model(), &QAbstractItemModel::modelReset);
    const int changes = app.changes();
    list->openRation(0);
    app.detail()->back();
    EXPECT_EQ(app.changes(), changes);
    EXPECT_EQ(reloads.count(), 0); // not reloaded
}

// The ration has 45 entries and the Buffer ten, so the first five are added and the rest left out.
// The Buffer keeps all ten.
TEST(RationDetail, TheBufferFillsTheRationUpToFiftyAfterTheQuestion) {
    RationsApp app;
    const std::int64_t ration = app.addRation("Будни", numbered(45, str("Каша ")));
    app.session.buffer.setEntries(numbered(10, str("Буфер ")));
    app.list()->openRation(0);
    RationDetailPage* detail = app.detail();
    QMenu menu;
    detail->buildMenu(&menu);
    action(menu, "Буфер добавить в рацион")->trigger();
    auto* question = app.home.window()->findChild<ModalOverlay*>(QStringLiteral("questionDialog"));
    ASSERT_NE(question, nullptr);
    EXPECT_NE(question->findChild<QLabel*>()->text(), QString());
    QTest::mouseClick(question->findChild<QAbstractButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_EQ(app.session.stores.rations.countEntries(ration), 50);
    EXPECT_EQ(detail->body()->model().count(), 50);
    const QList<Eat>& buffer = app.session.buffer.entries();
    ASSERT_EQ(buffer.size(), 10);
    // The entries that went in are marked in the Buffer itself: index 4, the last that fitted, has
    // lost its id and carries the ration's. Index 5 did not fit and still has day 0.
    EXPECT_FALSE(buffer[4].id.has_value());
    EXPECT_EQ(buffer[4].day, ration);
    EXPECT_EQ(buffer[5].day, 0);
}

// The Buffer has 47 entries, so three of the ration's five fit.
TEST(RationDetail, TheRationIntoTheBufferStopsAtFiftyAndTheBalanceIsTheRationsOwn) {
    RationsApp app;
    app.addRation("Будни", numbered(5, str("Каша ")));
    app.session.buffer.setEntries(numbered(47, str("Буфер ")));
    app.session.state.setFullView(true);
    app.list()->openRation(0);
    RationDetailPage* detail = app.detail();
    // Each entry has equal grams of protein, fat and carbohydrate. At 4, 9 and 4 kcal a gram that
    // is 4/17 = 23.5 %, 9/17 = 52.9 % and 23.5 %. Each share is rounded by itself, so the three
    // add up to 101.
    EXPECT_EQ(detail->findChild<QLabel*>(QStringLiteral("balanceLine"))->text(),
              str("Баланс БЖУ в %: 24-53-24"));
    QMenu menu;
    detail->buildMenu(&menu);
    action(menu, "Рацион добавить в Буфер")->trigger();
    EXPECT_EQ(app.session.buffer.entries().size(), 50);
}

TEST(RationDetail, ItsMenuSwitchesTheViewOfEveryList) {
    RationsApp app;
    app.addRation("Будни", numbered(5, str("Каша ")));
    // Set explicitly, so that the switch below has a known side to start from.
    app.session.state.setFullView(false);
    app.list()->openRation(0);
    QMenu menu;
    app.detail()->buildMenu(&menu);
    action(menu, "Краткий/Полный")->trigger();
    EXPECT_TRUE(app.session.state.fullView());
}

TEST(RationNaming, ABufferOfSevenBecomesARationAndTheListShowsIt) {
    RationsApp app;
    // The suggested name is made from the day on show, so a fixed day gives a text that can be
    // compared.
    app.session.day.show(DayArithmetic::dayNumber(QDateTime(QDate(2024, 3, 5), QTime(12, 0))));
    app.session.buffer.setEntries(numbered(7, str("Буфер ")));
    RationsListPage* list = app.list();
    QMenu menu;
    list->buildTabMenu(&menu);
    action(menu, "Создать рацион из Буфера")->trigger();
    ASSERT_NE(openNameDialog(&app.home), nullptr);
    const QString name = openNameDialog(&app.home)->text();
    EXPECT_EQ(name, str("template-05-марта-2024"));
    EXPECT_EQ(submitName(&app.home, name), QString());
    ASSERT_EQ(list->rations().size(), 1); // afterCreateRefresh reloaded the list
    EXPECT_EQ(list->rations()[0].name, name);
    // A ration made from the Buffer has no totals yet; they are written when its page is closed.
    EXPECT_EQ(list->rations()[0].calo, QString());
    EXPECT_EQ(app.session.stores.rations.countEntries(list->rations()[0].id), 7);
    EXPECT_EQ(StatusMessages::of(&app.home)->currentText(), str("Сохранено 7 продуктов!"));

    QMenu again;
    list->buildTabMenu(&again);
    action(again, "Создать рацион из Буфера")->trigger();
    // The menu suggests a name made from the same day, which now exists, so the dialog must refuse
    // it and nothing may be created.
    EXPECT_EQ(submitName(&app.home, name),
              str("Шаблон с таким именем уже существует,\nУкажите другое название."));
    EXPECT_EQ(app.session.stores.rations.loadRations().size(), 1);
}

// Covers renaming and copying by row, each with a taken name first. After a refusal the dialog
// stays open, so the next submitName() goes to the same one.
TEST(RationNaming, RenameAndCopyWorkOnTheRowTheItemMenuChose) {
    RationsApp app;
    app.addRation("Будни", numbered(3, str("Каша ")), "300", "24-53-24");
    app.addRation("Выходные", {});
    RationsListPage* list = app.list();
    list->renameRow(0);
    ASSERT_NE(openNameDialog(&app.home), nullptr);
    EXPECT_EQ(openNameDialog(&app.home)->text(), str("Будни"));
    EXPECT_EQ(submitName(&app.home, str("Выходные")),
              str("Такой шаблон уже существует,\nукажите другое название"));
    EXPECT_EQ(submitName(&app.home, str("Рабочие дни")), QString());
    // «Рабочие дни» sorts after «Выходные», so the renamed ration is now row 1, and that is the
    // row copied next.
    EXPECT_EQ(list->rations()[0].name, str("Выходные"));
    EXPECT_EQ(list->rations()[1].name, str("Рабочие дни"));

    list->copyRow(1);
    EXPECT_EQ(submitName(&app.home, str("Рабочие дни")),
              str("Такой шаблон уже существует,\nукажите другое название"));
    EXPECT_EQ(submitName(&app.home, str("Рабочие дни 2")), QString());
    ASSERT_EQ(list->rations().size(), 3);
    // The copy takes over the stored texts and the three entries.
    EXPECT_EQ(list->rations()[2].calo, str("300"));
    EXPECT_EQ(app.session.stores.rations.countEntries(list->rations()[2].id), 3);
}

// Tries a file that cannot be read, a cancelled choice and a good workbook, one after the other on
// the same screen.
TEST(RationNaming, AWorkbookBecomesARationNamedAfterItsFile) {
    RationsApp app;
    RationsListPage* list = app.list();
    StatusMessages* bars = StatusMessages::of(&app.home);
    const auto createFromWorkbook = [&](const QString& chosen) {
        // Answers the file chooser in the user's place and has to live until the background work
        // is done, hence the wait inside the lambda. ASSERT_TRUE returns from the lambda alone,
        // not from the test.
        AnsweringChooser chooser(chosen);
        QMenu menu;
        list->buildTabMenu(&menu);
        action(menu, "Создать рацион из Excel")->trigger();
        ASSERT_TRUE(waitForBackgroundWork(&app.home));
    };

    // A damaged workbook is told once, by its reason; nothing more follows.
    createFromWorkbook(QStringLiteral(PELMORA_TEST_DATA "/workbooks/password-protected.xlsx"));
    EXPECT_TRUE(bars->currentText().contains(QStringLiteral("password-protected.xlsx")))
        << bars->currentText().toStdString();
    // Nothing may wait behind the reason, such as the message that Excel has no products, which a
    // cancelled choice gives.
    EXPECT_EQ(bars->pendingCount(), 0);
    EXPECT_EQ(openNameDialog(&app.home), nullptr);
    // Clears the message, so that the next one read belongs to the next case.
    bars->expireCurrent();

    createFromWorkbook(QString()); // cancelled
    EXPECT_EQ(bars->currentText(), str("В Excel нет продуктов!"));
    EXPECT_EQ(openNameDialog(&app.home), nullptr);
    bars->expireCurrent();

    TestFolder folder;
    const QString path = folder.file(str("Неделя.xlsx"));
    writeFile(path, Workbook::writePlanWorkbook(numbered(4, str("Суп "))));
    createFromWorkbook(path);
    ASSERT_NE(openNameDialog(&app.home), nullptr);
    // The file's name without its ending is the suggestion.
    EXPECT_EQ(openNameDialog(&app.home)->text(), str("Неделя"));
    EXPECT_EQ(submitName(&app.home, str("Неделя")), QString());
    ASSERT_EQ(list->rations().size(), 1);
    const QList<Eat> stored = app.session.stores.rations.loadEntries(list->rations()[0].id);
    ASSERT_EQ(stored.size(), 4);
    // The last two digits of a name are the number it was made with, so «Суп 03» must still be in
    // slot 3 after going through the workbook and the store.
    for (const Eat& entry : stored)
        EXPECT_EQ(entry.clock, entry.name.right(2).toInt() % 5) << "each entry keeps its meal slot";
}
