/*
 * Drives meal group views through taps and rebuilds and checks what they show, select and store. A
 * view draws one group of an entry list model under flags kept in the session's state, such as the
 * full view, the selection mode and the collapsed slots, so tests change the state, rebuild and
 * then look up child widgets by object name. A delete is followed through its dialog down to the
 * session's stores. The last test puts four kinds of list in one window and checks that an added
 * food lands in the right one.
 */
#include "ui/nutrition/MealGroupView.h"

#include "AddBySearch.h"
#include "TestSession.h"
#include "core/nutrition/EntryListModel.h"
#include "core/store/SqlAccess.h"
#include "ui/buffer/BufferTabPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/rations/RationDetailBody.h"
#include "ui/recipes/RecipeDetailBody.h"
#include "ui/state/AppSession.h"

#include <QCheckBox>
#include <QHBoxLayout>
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

    // The entries go in before the views are made, and the model's mode sets the number of views:
    // five for a day, one for a recipe. The window is the parent and owner of each view; the list
    // only points to them.
    explicit ListFixture(ListMode mode, const QList<Eat>& entries) : model(mode) {
        window.resize(450, 800);
        model.setEntries(entries);
        for (int i = 0; i < model.groups().size(); ++i)
            views.append(new MealGroupView(*s, model, 0, i, &window));
        window.show();
    }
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
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(MealGroupView, ShortViewShowsOnlySlotsWithEntries) {
    // The last argument is the slot: 2 puts the soup into views[2], the one header left in the
    // short view.
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)});
    f.s->state.setFullView(false);
    f.rebuildAll();
    EXPECT_EQ(f.headers(), 1);
    EXPECT_TRUE(f.views[2]->showsHeader());
    f.s->state.setFullView(true);
    f.rebuildAll();
    EXPECT_EQ(f.headers(), 5);
}

TEST(MealGroupView, HeaderTapTogglesOnlyAGroupWithEntries) {
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2)});
    f.s->state.setFullView(true);
    f.views[0]->tapHeader();
    EXPECT_TRUE(f.views[0]->isCollapsed()); // empty: stays collapsed
    EXPECT_TRUE(f.views[2]->isCollapsed());
    f.views[2]->tapHeader();
    EXPECT_FALSE(f.views[2]->isCollapsed());
    EXPECT_FALSE(f.s->state.collapsedSlots[2]); // shared by every list
    EXPECT_NE(f.views[2]->findChild<QWidget*>(QStringLiteral("entryRow0")), nullptr);
    // An empty list on screen beside it (the Buffer beside the day) shows its «Обед» collapsed
    // and leaves the day's open.
    EntryListModel emptyModel(ListMode::Buffer);
    // This view shares the collapsed flag, which is open by now, yet shows itself collapsed as its
    // model has no entries. It is declared after its model and the fixture, so it is destroyed
    // first and leaves the window before the window deletes its children.
    MealGroupView emptyLunch(*f.s, emptyModel, 0, 2, &f.window);
    emptyLunch.rebuild();
    EXPECT_TRUE(emptyLunch.isCollapsed());
    // Had the empty view written its own look into the shared flag, this rebuild would collapse
    // the day's group.
    f.views[2]->rebuild();
    EXPECT_FALSE(f.views[2]->isCollapsed());
    f.views[2]->tapHeader();
    EXPECT_TRUE(f.s->state.collapsedSlots[2]);
}

TEST(MealGroupView, SelectionModeTogglesOnTheNameAndIgnoresTheDeleteMark) {
    ListFixture f(ListMode::Day, {makeEat(QStringLiteral("Борщ"), 300, 2.9, 2.2, 5.2, 52, 2),
                                  makeEat(QStringLiteral("Хлеб"), 40, 6.6, 1.2, 33.4, 174, 2)});
    f.s->state.collapsedSlots[2] = false;
    f.s->state.setEntrySelectMode(true);
    f.rebuildAll();
    f.views[2]->tapEntry(1);
    EXPECT_TRUE(f.model.isSelected(2, 1));
    EXPECT_FALSE(f.model.isSelected(2, 0));
    auto* row = f.views[2]->findChild<QWidget*>(QStringLiteral("entryRow1"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->findChild<QCheckBox*>(QStringLiteral("entryCheck"))->isChecked());
    f.views[2]->tapDelete(1);
    EXPECT_TRUE(ModalOverlay::openOverlays(&f.window).isEmpty());
    f.views[2]->tapEntry(1);
    EXPECT_FALSE(f.model.anySelected());
}

TEST(MealGroupView, DeleteAsksAndRemovesTheRowOnYes) {
    ListFixture f(ListMode::Day, {});
    Eat stored = makeEat(QStringLiteral("Хлеб"), 40, 6.6, 1.2, 33.4, 174, 0);
    stored.day = f.s->day.number();
    f.s->stores.day.saveEntry(stored);
    // The model takes the entry as loaded from the store, so the row on screen is the stored one
    // that the delete has to find.
    f.model.setEntries(f.s->day.load().entries);
    f.s->state.collapsedSlots[0] = false;
    f.rebuildAll();
    // Connected after the save, so the count holds only what the delete sends.
    int dayChanges = 0;
    QObject::connect(&f.s->day, &ShownDay::changed, [&] { ++dayChanges; });

    f.views[0]->tapDelete(0);
    auto open = ModalOverlay::openOverlays(&f.window);
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(labelText(open.first(), "dialogMessage"),
              QStringLiteral("Вы действительно хотите удалить \n Хлеб  40 г. ?"));
    QTest::mouseClick(open.first()->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_TRUE(f.s->day.load().entries.isEmpty());
    EXPECT_EQ(dayChanges, 1);
}

TEST(MealGroupView, RecipeHeaderAndTheDaysKcalShare) {
    ListFixture recipe(ListMode::Recipe, {makeEat(QStringLiteral("Мука"), 100, 10, 1, 70, 334, 0),
                                          makeEat(QStringLiteral("Соль"), 5, 0, 0, 0, 0, 2)});
    EXPECT_EQ(recipe.views.size(), 1);
    EXPECT_EQ(labelText(recipe.views[0], "countTitle"), QStringLiteral("Ингридиенты"));
    // Two entries went in, with slots 0 and 2, but the recipe's single group counts one.
    EXPECT_EQ(recipe.model.count(), 1);

    ListFixture day(ListMode::Day, {makeEat(QStringLiteral("Пицца"), 100, 10, 10, 40, 350, 4)});
    day.s->state.setFullView(true);
    day.s->state.collapsedSlots[4] = false;
    day.rebuildAll();
    // The only entry of the list would be 100% of what was eaten; 20.0% for 350 kcal means a base
    // of about 1750 kcal.
    EXPECT_EQ(labelText(day.views[4], "kcalShare"), QStringLiteral("20.0%"));
    day.s->state.setFullView(false);
    day.rebuildAll();
    EXPECT_EQ(day.views[4]->findChild<QLabel*>(QStringLiteral("kcalShare")), nullptr);
}

TEST(MealGroupView, TheAddAreaSendsTheChosenFoodIntoItsOwnListWhileOthersAreOnScreen) {
    TestSession s;
    s->day.show(19800);
    TemplateName rationHeader;
    rationHeader.name = QStringLiteral("Будни");
    const std::int64_t ration = s->stores.rations.createRation(rationHeader, {});
    Name4 recipeHeader;
    recipeHeader.name = QStringLiteral("Салат");
    const std::int64_t recipe = s->stores.recipes.createRecipe(recipeHeader, {});

    // Every kind of list side by side in one window, as panes show a list beside another.
    QWidget window;
    window.resize(1800, 800);
    auto* row = new QHBoxLayout(&window);
    auto* day = new DayDiaryBody(*s, &window);
    auto* rationList = new RationDetailBody(*s, ration, &window);
    auto* recipeList = new RecipeDetailBody(*s, recipe, &window);
    auto* buffer = new BufferTabPage(*s, &window);
    for (QWidget* list : {static_cast<QWidget*>(day), static_cast<QWidget*>(rationList),
                          static_cast<QWidget*>(recipeList), static_cast<QWidget*>(buffer)})
        row->addWidget(list);
    rationList->rebuild();
    recipeList->showRecipe(*s->stores.recipes.loadRecipe(recipe), {});
    window.show();

    // `owner` is what the entry's `day` must hold: the day number in `eat`, but the id of the
    // ration or recipe in `eat2` and `eat4`, and 0 in the Buffer. `slot` is compared with `clock`.
    const struct {
        const char* list;
        EntryListBody* body;
        int group;
        const char* table; // none: the Buffer
        std::int64_t owner;
        std::int64_t slot;
    } cases[] = {{"day", day, 3, "eat", 19800, 3},
                 {"ration", rationList, 1, "eat2", ration, 1},
                 {"recipe", recipeList, 0, "eat4", recipe, 0},
                 {"buffer", buffer->body(), 4, nullptr, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const QString name = addBySearch(&window, c.body, c.group, QStringLiteral("кефир"));
        ASSERT_FALSE(name.isEmpty());
        QList<Eat> rows;
        if (c.table) {
            // The whole table is read past the stores, without a filter on the owner, so an entry
            // saved under a wrong day or id is still seen by the checks.
            for (const RowMap& stored :
                 Sql::rawQuery(s->database.connection(),
                               QStringLiteral("select * from ") + QString::fromLatin1(c.table)))
                rows.append(Eat::fromRow(stored));
        } else {
            rows = s->buffer.entries();
        }
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().name, name);
        EXPECT_EQ(rows.first().weight, 100);
        EXPECT_EQ(rows.first().day, c.owner);
        EXPECT_EQ(rows.first().clock, c.slot);
    }
    // Each list got its one entry, and none of the others'.
    EXPECT_EQ(s->day.load().entries.size(), 1);
    // Counted again after all four additions, since each round looked at its own list before the
    // later ones ran.
    EXPECT_EQ(s->stores.rations.countEntries(ration), 1);
    EXPECT_EQ(s->stores.recipes.loadEntries(recipe).size(), 1);
    EXPECT_EQ(s->buffer.entries().size(), 1);
}
