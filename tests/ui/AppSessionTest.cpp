// The screens' operations on the session: where they go and what they leave alone.

#include "ui/state/AppSession.h"

#include "TestSession.h"
#include "core/nutrition/EntryListModel.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/diary/PlanTabPage.h"
#include "ui/nutrition/EntryListBody.h"
#include "ui/nutrition/MealGroupView.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <memory>

// Entry ids are unique only within one table, so a delete has to go by the list's mode as well as
// by the id. Day 4 and ration 4 get the same entry; after the ration's is deleted, the day's must
// remain.
TEST(AppSession, MarkedEntriesAreDeletedFromTheirOwnListOnly) {
    TestSession s;
    s->day.show(4);
    // The first rows of eat and eat2: the same id in two tables.
    Eat soup = makeEat(QStringLiteral("Суп"), 300, 2, 1, 5, 40, 2);
    soup.day = 4;
    s->stores.saveEntry(ListMode::Ration, soup);
    s->stores.saveEntry(ListMode::Day, soup);
    EntryListModel model(ListMode::Ration);
    model.setEntries(s->stores.rations.loadEntries(4));
    // Group 2, row 0: the soup was made with clock 2 and is the only entry there.
    model.setSelected(2, 0, true);
    EXPECT_EQ(s->deleteEntries(model.mode(), model.selectedEntries()), 1);
    EXPECT_TRUE(s->stores.rations.loadEntries(4).isEmpty());
    EXPECT_EQ(s->day.load().entries.size(), 1);

    // The Buffer is not a table.
    s->buffer.setEntries({makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10)});
    s->buffer.sort(); // as the Buffer tab shows it: ids are positions
    EntryListModel buffer(ListMode::Buffer);
    buffer.setEntries(s->buffer.entries());
    // This entry was made without a clock, so it stands in group 0. Its id is a position, which
    // could also match a row of a table; the day is counted again below to show that it lost
    // nothing.
    buffer.setSelected(0, 0, true);
    EXPECT_EQ(s->deleteEntries(buffer.mode(), buffer.selectedEntries()), 1);
    EXPECT_TRUE(s->buffer.entries().isEmpty());
    EXPECT_EQ(s->day.load().entries.size(), 1);
}

TEST(AppSession, SavingAndDeletingGoToTheListTheyName) {
    TestSession s;
    s->day.show(19800);
    s->saveEntry({ListMode::Buffer, 0, 0, {}}, makeEat(QStringLiteral("A"), 100, 1, 1, 1, 10));
    ASSERT_EQ(s->buffer.entries().size(), 1);
    // The only entry is at position 0, and that is its id in the Buffer.
    s->deleteEntry(ListMode::Buffer, 0);
    EXPECT_TRUE(s->buffer.entries().isEmpty());
    EXPECT_FALSE(s->database.isOpen()); // the Buffer never touches the file

    // The Buffer part has to come first: saving to a day needs the database, and the check above
    // expects it to be still closed.
    Eat eat = makeEat(QStringLiteral("Хлеб"), 50, 8, 1, 48, 240);
    eat.day = 19800;
    s->saveEntry({ListMode::Day, 19800, 0, {}}, eat);
    const QList<Eat> day = s->day.load().entries;
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(s->day.notes().day, 19800);
    // The id is taken from the loaded entry, since `eat` was never given one here. The size check
    // before it keeps first() off an empty list.
    s->deleteEntry(ListMode::Day, *day.first().id);
    EXPECT_TRUE(s->day.load().entries.isEmpty());
}

TEST(EntryListBody, ShowsTheBufferAndARecipeWithoutADay) {
    TestSession s;
    s->state.setFullView(true);
    const struct {
        ListMode mode;
        int groups;
        const char* firstTitle;
    } cases[] = {{ListMode::Buffer, 5, "Завтрак"},
                 {ListMode::Recipe, 1, "Ингридиенты"},
                 {ListMode::Ration, 5, "Завтрак"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        QWidget window;
        window.resize(450, 800);
        auto* body = new EntryListBody(*s, c.mode, &window);
        body->resize(450, 800);
        // Both entries are in slot 0, yet the Buffer and the ration must show five groups, so
        // empty slots get a view too. A recipe has one group for all its ingredients.
        body->showEntries({makeEat(QStringLiteral("Мука"), 200, 10, 1, 70, 340, 0),
                           makeEat(QStringLiteral("Сахар"), 50, 0, 0, 100, 400, 0)});
        window.show();
        EXPECT_EQ(body->mode(), c.mode);
        ASSERT_EQ(body->groupViews().size(), c.groups);
        EXPECT_EQ(body->model().count(), 2);
        QStringList texts;
        for (QLabel* label : body->widget()->findChildren<QLabel*>())
            texts << label->text();
        // The titles are searched for among all labels of the body, so this proves that the first
        // title is shown, not where it stands. On failure the labels found are printed.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.firstTitle))) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.contains(QStringLiteral("Итого:")));
        EXPECT_NE(body->widget()->findChild<QLabel*>(QStringLiteral("balanceLine")), nullptr);
        // Nothing of the day: no header, weight or norm bars.
        EXPECT_EQ(body->widget()->findChild<QWidget*>(QStringLiteral("dayHeader")), nullptr);
        EXPECT_EQ(body->widget()->findChild<QWidget*>(QStringLiteral("weightLine")), nullptr);
        EXPECT_EQ(body->widget()->findChild<QWidget*>(QStringLiteral("normBars")), nullptr);
        EXPECT_FALSE(s->database.isOpen()); // it shows what it is given
    }
}
