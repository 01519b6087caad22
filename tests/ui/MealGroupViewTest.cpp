/*
 * Drives the group views of an entry list directly, through their tap methods, and checks the
 * shared state, the model and the widgets they build. A fixture joins one session, one model and a
 * view for each of the model's groups. State such as the full view, the open slots and selection
 * mode lives in the session, not in a view, so a test that changes it directly calls rebuildAll()
 * before it looks at the widgets. The taps themselves need no such call.
 */
#include "ui/nutrition/MealGroupView.h"

#include "TestSession.h"
#include "core/nutrition/EntryListModel.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/state/AppSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window holding the five views of one model.
struct ListFixture {
    TestSession s;
    QWidget window;
    EntryListModel model;
    QList<MealGroupView*> views;

    explicit ListFixture(ListMode mode, const QList<Eat>& entries) : model(mode) {
        window.resize(450, 800);
        model.setEntries(entries);
        // The index ties a view to its group, and in a day that is the meal slot: views[2] shows
        // the entries whose last makeEat() value is 2.
        for (int i = 0; i < model.groups().size(); ++i)
            views.append(new MealGroupView(*s, model, i, &window));
        window.show();
    }
    // The views are rebuilt in place, so pointers to them stay valid, but row widgets found
    // earlier may not.
    void rebuildAll() {
        for (MealGroupView* view : views)
            view->rebuild();
    }
    int headers() const {
        return static_cast<int>(
            std::count_if(views.begin(), views.end(), [](auto* v) { return v->showsHeader(); }));
    }
};

QString labelText(QWidget* parent, const char* objectName) {
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(objectName));
    // A missing label gives a text no label has, so a comparison fails with a readable message and
    // differs from an empty label.
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(MealGroupView, ShortViewShowsOnlySlotsWithEntries) {
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)});
    f.s->state.setFullView(false);
    f.rebuildAll();
    // The only entry is in slot 2, so one header is left in the short view; the full view shows
    // those of all five slots.
    EXPECT_EQ(f.headers(), 1);
    EXPECT_TRUE(f.views[2]->showsHeader());
    f.s->state.setFullView(true);
    f.rebuildAll();
    EXPECT_EQ(f.headers(), 5);
}

TEST(MealGroupView, HeaderTapTogglesOnlyAGroupWithEntries) {
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)});
    f.s->state.setFullView(true);
    // Slot 0 has no entries, so there is nothing to open and the tap changes nothing.
    f.views[0]->tapHeader();
    EXPECT_TRUE(f.views[0]->isCollapsed()); // empty: stays collapsed
    EXPECT_TRUE(f.views[2]->isCollapsed());
    f.views[2]->tapHeader();
    EXPECT_FALSE(f.views[2]->isCollapsed());
    EXPECT_FALSE(f.s->state.collapsedSlots[2]); // shared by every list
    // The row is there without rebuildAll(): the tap on the header has built the open group
    // itself.
    EXPECT_NE(f.views[2]->findChild<QWidget*>(QStringLiteral("entryRow0")), nullptr);
    f.views[2]->tapHeader();
    EXPECT_TRUE(f.s->state.collapsedSlots[2]);
}

TEST(MealGroupView, SelectionModeTogglesOnTheNameAndIgnoresTheDeleteMark) {
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2),
                                  makeEat(QStringLiteral("Хлеб"), 40, 6.6, 1.2, 33.4, 174, 2)});
    f.s->state.collapsedSlots[2] = false;
    f.s->state.setEntrySelectMode(true);
    f.rebuildAll();
    // Outside selection mode a tap on an entry has another meaning; here it only marks. Row 0 is
    // checked too, so that a mark on the wrong row is noticed.
    f.views[2]->tapEntry(1);
    EXPECT_TRUE(f.model.isSelected(2, 1));
    EXPECT_FALSE(f.model.isSelected(2, 0));
    auto* row = f.views[2]->findChild<QWidget*>(QStringLiteral("entryRow1"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->findChild<QCheckBox*>(QStringLiteral("entryCheck"))->isChecked());
    // Nothing may be asked while marking, so no overlay is open afterwards.
    f.views[2]->tapDelete(1);
    EXPECT_TRUE(ModalOverlay::openOverlays(&f.window).isEmpty());
    f.views[2]->tapEntry(1);
    EXPECT_FALSE(f.model.anySelected());
}

TEST(MealGroupView, DeleteAsksAndRemovesTheRowOnYes) {
    ListFixture f(ListMode::Day, {});
    f.s->state.activeListMode = ListMode::Day;
    Eat stored = makeEat(QStringLiteral("Хлеб"), 40, 6.6, 1.2, 33.4, 174, 0);
    stored.day = f.s->day.number();
    f.s->saveEntry(stored);
    // The entries are read back from the day instead of using `stored`, so the view works on the
    // row as the store holds it.
    f.model.setEntries(f.s->day.load().entries);
    f.s->state.collapsedSlots[0] = false;
    f.rebuildAll();
    int dayChanges = 0;
    // Counts the signals, so that a deletion that announced itself twice, or not at all, would
    // fail.
    QObject::connect(&f.s->day, &ShownDay::changed, [&] { ++dayChanges; });

    f.views[0]->tapDelete(0);
    auto open = ModalOverlay::openOverlays(&f.window);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(labelText(open.first(), "dialogMessage"),
              QStringLiteral("Вы действительно хотите удалить \n Хлеб  40 г. ?"));
    // Nothing is deleted by tapDelete() alone; the answer given here removes the row and announces
    // the change.
    QTest::mouseClick(open.first()->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_TRUE(f.s->day.load().entries.isEmpty());
    EXPECT_EQ(dayChanges, 1);
}

TEST(MealGroupView, RecipeHeaderAndTheDaysKcalShare) {
    ListFixture recipe(ListMode::Recipe, {makeEat(QStringLiteral("Мука"), 100, 10, 1, 70, 334, 0),
                                          makeEat(QStringLiteral("Соль"), 5, 0, 0, 0, 0, 2)});
    // The two entries are of slots 0 and 2, yet a recipe has a single group and so a single view.
    EXPECT_EQ(recipe.views.size(), 1);
    EXPECT_EQ(labelText(recipe.views[0], "countTitle"), QStringLiteral("Ингридиенты"));
    EXPECT_EQ(recipe.model.count(), 1);

    ListFixture day(ListMode::Day, {makeEat(QStringLiteral("Пицца"), 100, 10, 10, 40, 350, 4)});
    day.s->state.setFullView(true);
    day.s->state.collapsedSlots[4] = false;
    day.rebuildAll();
    // 100 g at 350 kcal per 100 g are 350 kcal; 20.0% of a day then stands for a whole of about
    // 1750 kcal.
    EXPECT_EQ(labelText(day.views[4], "kcalShare"), QStringLiteral("20.0%"));
    day.s->state.setFullView(false);
    day.rebuildAll();
    // The short view leaves the label out altogether, so the search finds no widget rather than an
    // empty one.
    EXPECT_EQ(day.views[4]->findChild<QLabel*>(QStringLiteral("kcalShare")), nullptr);
}

TEST(MealGroupView, AddAreaSetsTheTargetOfTheSearch) {
    ListFixture f(ListMode::Ration, {});
    f.s->state.setFullView(true);
    f.rebuildAll();
    // The tap records where a found product will go: the slot from the view's index, 3, and the
    // mode from its model.
    f.views[3]->tapAdd();
    EXPECT_EQ(f.s->state.activeMealSlot, 3);
    EXPECT_EQ(f.s->state.activeListMode, ListMode::Ration);
    EXPECT_EQ(f.s->state.entryDialogTitle, QStringLiteral("Добавить"));
}
