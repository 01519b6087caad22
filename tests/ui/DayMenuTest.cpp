/*
 * Checks the menu of a diary day: which items are enabled in which state, and what the copy and
 * export actions do. The fixture shows a fixed day and sends exported workbooks to a temporary
 * folder. Tests change the entries, the Buffer or the selection, then build the menu again,
 * because enabled states are settled while it is being built. Actions are found by label and
 * triggered, and their results are read from the Buffer or from the saved workbook.
 */
#include "ui/diary/DayMenu.h"

#include "TestSession.h"
#include "TestSupport.h"
#include "core/app/DayArithmetic.h"
#include "core/workbook/WorkbookImport.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleTextEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The "План" tab on a fixed day, with the day's menu built as its button builds it.
struct DayFixture {
    TestSession s;
    TestFolder documents;
    QWidget window;
    PlanTabPage* page = nullptr;

    DayFixture() {
        // Day 19000 is 8 January 2022; a fixed day keeps titles and file stamps tied to a known
        // date.
        s->day.show(19000);
        s->profile.load();
        window.resize(450, 800);
        page = new PlanTabPage(*s, &window);
        page->resize(450, 800);
        window.show();
        page->rebuild();
        WorkbookExport::setDocumentsFolderForTests(documents.path());
    }
    // The override is not held by the fixture and would outlast it. This body runs before the
    // members are destroyed, so the override is reset while the folder still exists.
    ~DayFixture() { WorkbookExport::setDocumentsFolderForTests(QString()); }

    // Entries are spread over the five slots in turn: 60 of them make 12 per slot. They go
    // straight to the store, past the page, which is why it is rebuilt at the end.
    void addToDay(int count) {
        for (int i = 0; i < count; ++i) {
            Eat eat = makeEat(QStringLiteral("e%1").arg(i, 2, 10, QLatin1Char('0')), 100, 1, 1, 1, 10, i % 5);
            eat.day = s->day.number();
            s->stores.saveEntry(ListMode::Day, eat);
        }
        page->rebuild();
    }
    // label → enabled, of the items that act.
    QMap<QString, bool> items(QMenu& menu) {
        // Clearing deletes the actions the menu owns, so a pointer obtained from item() must not
        // be used after the next call here.
        menu.clear();
        DayMenu::build(&menu, *s, *page->body());
        QMap<QString, bool> found;
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator() && action->objectName() != QStringLiteral("viewSwitch"))
                found.insert(action->text(), action->isEnabled());
        }
        return found;
    }
    // Searches the menu as last built, so items() has to be called first. A label that is not
    // there gives a null pointer.
    QAction* item(QMenu& menu, const QString& label) {
        for (QAction* action : menu.actions()) {
            if (action->text() == label)
                return action;
        }
        return nullptr;
    }
};

const QString bufferToDay = QStringLiteral("Буфер в День");
const QString dayToBuffer = QStringLiteral("День в Буфер");
const QString dayToPlan = QStringLiteral("День в Excel");
const QString dayToList = QStringLiteral("День в Excel как Список");
// This label and the next belong to the same switch: this one is shown while selection mode is on,
// the next while it is off.
const QString selectOn = QStringLiteral("Выбрать/Отменить");
const QString daySelectOff = QStringLiteral("Отменить/Выбрать");
const QString selectedToBuffer = QStringLiteral("Выбор добавить в Буфер");
const QString dayDeleteSelected = QStringLiteral("Удалить выбранное");
const QString deleteAll = QStringLiteral("Удалить все за день");

} // namespace

TEST(DayMenu, ItemsAreEnabledByTheStateWhenTheMenuOpens) {
    DayFixture f;
    QMenu menu;
    QMap<QString, bool> items = f.items(menu);
    EXPECT_EQ(items.size(), 10) << "the header, eight actions and «Печать…»";
    // The default of true matters: a missing label would count as enabled and fail the check, so
    // this proves the item is present and disabled. Checks for enabled items use the plain default
    // of false for the same reason.
    EXPECT_FALSE(items.value(QStringLiteral("Печать…"), true)) << "an empty day has nothing to print";
    EXPECT_TRUE(items.value(QStringLiteral("План питаниая\n") + DayArithmetic::dayTitle(19000)));
    for (const QString& label : {bufferToDay, dayToBuffer, dayToPlan, dayToList, daySelectOff,
                                 selectedToBuffer, dayDeleteSelected, deleteAll})
        EXPECT_FALSE(items.value(label, true)) << "empty day, empty Buffer: " << label.toStdString();

    // Only the Buffer is filled here and the day stays empty, so adding to the day opens up while
    // copying from it does not.
    f.s->buffer.setEntries({makeEat(QStringLiteral("Хлеб"), 30, 8, 1, 48, 240)});
    items = f.items(menu);
    EXPECT_TRUE(items.value(bufferToDay)) << "a Buffer to add";
    EXPECT_FALSE(items.value(dayToBuffer, true));

    f.s->buffer.setEntries({});
    f.addToDay(2);
    items = f.items(menu);
    EXPECT_FALSE(items.value(bufferToDay, true));
    for (const QString& label : {dayToBuffer, dayToPlan, dayToList, daySelectOff, deleteAll})
        EXPECT_TRUE(items.value(label)) << "a day with entries: " << label.toStdString();
    EXPECT_TRUE(items.value(QStringLiteral("Печать…")));
    EXPECT_FALSE(items.value(selectedToBuffer, true)) << "selection is off";
    EXPECT_FALSE(items.value(dayDeleteSelected, true));

    // Turning selection mode on is not enough for the two actions on selected entries; they also
    // need at least one entry selected.
    f.s->state.setEntrySelectMode(true);
    items = f.items(menu);
    EXPECT_TRUE(items.contains(selectOn));
    EXPECT_FALSE(items.value(selectedToBuffer, true)) << "nothing selected yet";
    f.page->body()->dayEntries().setSelected(0, 0, true);
    items = f.items(menu);
    EXPECT_TRUE(items.value(selectedToBuffer));
    EXPECT_TRUE(items.value(dayDeleteSelected));
}

TEST(DayMenu, DayToBufferStopsAtFifty) {
    DayFixture f;
    f.addToDay(60);
    QMenu menu;
    f.items(menu);
    f.item(menu, dayToBuffer)->trigger();
    // Of 60 entries, 12 in each slot, slots 0 to 3 give 48 and slot 4 gives the last two.
    ASSERT_EQ(f.s->buffer.entries().size(), 50);
    EXPECT_EQ(f.s->buffer.entries().first().clock, 0) << "the first fifty in slot order";
    EXPECT_EQ(f.s->buffer.entries().last().clock, 4);
}

TEST(DayMenu, TheDayGoesToAWorkbookUnderTheOfferedName) {
    const struct {
        const QString& label;
        // Both prefixes are five characters long, which the cut that takes the stamp out of the
        // offered name relies on.
        const char* prefix;
        Workbook::ReadMode layout;
    } cases[] = {{dayToPlan, "plan-", Workbook::ReadMode::Plan},
                 {dayToList, "list-", Workbook::ReadMode::List}};
    for (const auto& c : cases) {
        // A new fixture for each case gives it its own window and folder, so the dialog and the
        // file found below belong to this case.
        DayFixture f;
        f.addToDay(3);
        QMenu menu;
        f.items(menu);
        // The stamp carries the second: the offer is made between these two readings of the clock.
        const QString before = DayArithmetic::fileStamp(19000);
        f.item(menu, c.label)->trigger();
        const QString after = DayArithmetic::fileStamp(19000);
        auto* dialog = f.window.findChild<NameDialog*>();
        ASSERT_NE(dialog, nullptr) << c.prefix;
        const QString offered = dialog->field()->text();
        EXPECT_TRUE(offered.startsWith(QString::fromLatin1(c.prefix))) << offered.toStdString();
        const QString stamp = offered.mid(5);
        EXPECT_TRUE(stamp == before || stamp == after) << stamp.toStdString();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        EXPECT_EQ(StatusMessages::of(&f.window)->currentText(), QStringLiteral("Сохранено 3 продуктов!"));
        StatusMessages::of(&f.window)->expireCurrent();
        // Reading the file back shows that it was written under the offered name, and that the
        // reader recognises the layout and finds all three entries.
        const Workbook::ReadResult result =
            Workbook::readWorkbookFile(f.documents.file(offered + QStringLiteral(".xlsx")));
        EXPECT_EQ(result.mode, c.layout);
        EXPECT_EQ(result.count(), 3);
    }
}
