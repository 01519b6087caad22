/*
 * Drives the food entry screens through a shown window with key presses, mouse clicks and a few
 * direct calls, then checks both what the widgets display and what the session has stored. A tap
 * on a meal slot opens the search page, a choice there closes it and opens the quick add, and a
 * save writes the entry and unfolds its meal slot. Changing an existing entry goes through the
 * edit dialog, with a value dialog stacked above it. The lookup helpers return the page or dialog
 * opened last, so each step has to follow the one that opens its screen.
 */
#include "TestSession.h"
#include "core/store/SqlAccess.h"
#include "ui/catalogue/ProductSearchPage.h"
#include "ui/diary/DayDiaryBody.h"
#include "ui/entry/EntryEditDialog.h"
#include "ui/entry/QuickAddDialog.h"
#include "ui/entry/ValueDialog.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/shell/MainWindow.h"
#include "ui/state/AppSession.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Types into a field key by key, as a user does (also letters QTest has no key code for).
void type(QWidget* field, const QString& text) {
    // The character travels in the event's text and the key code stays unknown. The field
    // therefore judges each intermediate text, which the tests of refused spaces, letters and
    // extra digits depend on.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Selecting everything first lets one Backspace empty the field whatever its length. Going through
// key events makes the field treat this as an edit by the user, unlike a call that sets the text.
void clearByKeys(QWidget* field) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
}

// The program's window on a fresh database whose catalogue holds a few known foods, the day
// loaded and shown.
struct FoodEntryApp {
    // Members are built in this order and destroyed in reverse: the reference needs the test
    // session, and the window needs the reference. Moving the window up would hand it a session
    // that does not exist yet.
    TestSession s;
    AppSession& session = *s;
    MainWindow window{session};

    FoodEntryApp() {
        Connection& db = session.database.connection();
        // The search reads these tables, so they are emptied before the four foods go in. Only
        // then can the tests compare whole result lists.
        for (const char* table : {"name4", "food2", "food"})
            Sql::remove(db, QString::fromLatin1(table));
        const struct {
            const char* table;
            const char* name;
            double prote, fat, carb, calo;
        } foods[] = {{"food", "Свёкла", 1.5, 0.1, 8.8, 42},
                     {"food", "Кефир 1%", 3, 1, 4, 40},
                     {"food2", "Сырники", 15.3, 9.1, 18.6, 220},
                     {"name4", "Салат из свёклы", 1.9, 5.4, 17, 125}};
        // The values are bound as parameters, but SQL has no placeholder for a table name, so that
        // is put into the text from the fixed list above.
        for (const auto& f : foods)
            Sql::rawUpdate(
                db,
                QStringLiteral("insert into %1 (name, prote, fat, carb, calo) values (?, ?, ?, ?, ?)")
                    .arg(QString::fromLatin1(f.table)),
                {str(f.name), f.prote, f.fat, f.carb, f.calo});
        // Entries saved from the diary are expected to carry this day number, and dayRows() reads
        // the day chosen here.
        session.day.show(19800);
        // Without a shown window, isVisible() would be false for its children, and the prompt's
        // visibility could not be tested.
        window.show();
    }

    DayDiaryBody* day() const { return window.findChild<DayDiaryBody*>(); }
    // Looks the views up anew on each call, so no pointer is kept across a refresh of the day. The
    // slot must be a valid index of the list.
    MealGroupView* group(int slot) const { return day()->groupViews().at(slot); }

    // Null means either that no page is open or that the last one is of another type. The
    // const_cast is needed because openPages() takes a mutable widget while this method is const.
    ProductSearchPage* searchPage() const {
        const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(const_cast<MainWindow*>(&window));
        return pages.isEmpty() ? nullptr : qobject_cast<ProductSearchPage*>(pages.last());
    }
    // With a concrete type, null may also mean that another kind of dialog is on top. With
    // ModalOverlay itself the cast fits whatever is open, so null proves that no overlay is left.
    template <typename Dialog>
    Dialog* dialog() const {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(const_cast<MainWindow*>(&window));
        return open.isEmpty() ? nullptr : qobject_cast<Dialog*>(open.last());
    }

    // Taps the add area of a meal slot of the day.
    ProductSearchPage* searchFrom(int slot) {
        QTest::mouseClick(group(slot)->findChild<QWidget*>(QStringLiteral("addArea")), Qt::LeftButton);
        return searchPage();
    }
    // Chooses the result with this name on the open search page.
    QuickAddDialog* choose(const char* name) {
        // Needs an open search page, as the pointer is used unchecked. The result list is only
        // read before the click, because choosing a food closes the page.
        ProductSearchPage* page = searchPage();
        const QList<Food>& results = page->results();
        for (int row = 0; row < results.size(); ++row) {
            if (results.at(row).name == str(name)) {
                auto* list = page->findChild<QListView*>(QStringLiteral("searchResults"));
                // The index in results() serves as the row of the list's model. visualRect() gives
                // viewport coordinates, so the click goes to the viewport and not to the list
                // itself.
                const QRect rect = list->visualRect(list->model()->index(row, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
                return dialog<QuickAddDialog>();
            }
        }
        // A fatal ASSERT cannot be used in a function that returns a value. The failure is
        // recorded here, and the caller stops on the null.
        ADD_FAILURE() << "no result " << name;
        return nullptr;
    }

    QList<Eat> dayRows() { return session.day.load().entries; }
};

// Keeps the order of the results, so comparing the names checks the sorting as well.
QStringList names(const QList<Food>& foods) {
    QStringList list;
    for (const Food& food : foods)
        list << food.name;
    return list;
}

// The quick add of the first food a product search opened on `host` for `route` finds for «сырн»;
// null (and a failure) when a step finds nothing.
QuickAddDialog* quickAddOfCheesecakes(QWidget& host, AppSession& session, const EntryRoute& route) {
    ProductSearchPage::open(&host, session, route);
    const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&host);
    // Exactly one page must be open on the host: a leftover or doubled page fails here instead of
    // being picked by chance.
    auto* page = pages.size() == 1 ? qobject_cast<ProductSearchPage*>(pages.first()) : nullptr;
    if (!page) {
        ADD_FAILURE() << "no product search open";
        return nullptr;
    }
    type(page->queryField(), str("сырн"));
    // Row 0 is certain to be «Сырники», the only name in the fixture that contains the typed
    // letters.
    page->choose(0);
    const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&host);
    auto* dialog = open.size() == 1 ? qobject_cast<QuickAddDialog*>(open.first()) : nullptr;
    if (!dialog)
        ADD_FAILURE() << "no quick add open";
    return dialog;
}

} // namespace

TEST(ProductSearchPage, FindsAsYouTypeAndRefusesEmptyWords) {
    FoodEntryApp app;
    ProductSearchPage* page = app.searchFrom(2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->window(), &app.window);
    // An empty query lists the foods of all three tables, merged and sorted by name.
    EXPECT_EQ(names(page->results()),
              (QStringList{str("Кефир 1%"), str("Салат из свёклы"), str("Свёкла"), str("Сырники")}));
    RuleLineEdit* field = page->queryField();
    // A leading space is refused, so the text stays empty.
    type(field, QStringLiteral(" "));
    EXPECT_EQ(field->text(), QString());
    type(field, str("свекл"));
    // The query has a small letter and «е», the names have «ё» and one a capital: neither
    // difference may hide a match.
    EXPECT_EQ(names(page->results()), (QStringList{str("Салат из свёклы"), str("Свёкла")}));
    type(field, QStringLiteral("  "));
    EXPECT_EQ(field->text(), str("свекл ")); // the second space is refused
    // The query is now «свекл сал». Its words stand in the other order in the recipe's name, so
    // they are matched separately, and «Свёкла» drops out for lack of the second.
    type(field, str("сал"));
    EXPECT_EQ(names(page->results()), QStringList{str("Салат из свёклы")});
    EXPECT_FALSE(page->showsPrompt());

    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("searchCloseButton")), Qt::LeftButton);
    EXPECT_EQ(app.searchPage(), nullptr);
    EXPECT_EQ(app.dialog<ModalOverlay>(), nullptr); // closing adds nothing
    EXPECT_TRUE(app.dayRows().isEmpty());
}

TEST(ProductSearchPage, TheScopeSurvivesAReopeningTheQueryDoesNot) {
    FoodEntryApp app;
    ProductSearchPage* page = app.searchFrom(0);
    // This letter occurs in three of the four names, so when the list shrinks to one below, the
    // scope did it and not the query.
    type(page->queryField(), str("с"));
    QMenu menu;
    // The menu is filled but never popped up, so its actions can be found by name and triggered
    // without a blocking menu loop.
    page->buildScopeMenu(&menu);
    QAction* recipes = menu.findChild<QAction*>(QStringLiteral("scope1"));
    ASSERT_NE(recipes, nullptr);
    EXPECT_FALSE(recipes->isChecked());
    EXPECT_TRUE(menu.findChild<QAction*>(QStringLiteral("scope0"))->isChecked());
    EXPECT_FALSE(menu.findChild<QAction*>(QStringLiteral("scopeMenuHeader"))->isEnabled());
    recipes->trigger();
    EXPECT_EQ(page->scope(), 1);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("scopeName"))->text(), str("Рецепты"));
    EXPECT_EQ(names(page->results()), QStringList{str("Салат из свёклы")});
    for (const Food& food : page->results())
        EXPECT_EQ(food.id, 1);
    page->close();

    // The closed page must not be used again, so the pointer is replaced by the newly opened one.
    page = app.searchFrom(0);
    EXPECT_EQ(page->queryField()->text(), QString());
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("scopeName"))->text(), str("Рецепты"));
    QMenu again;
    page->buildScopeMenu(&again);
    EXPECT_TRUE(again.findChild<QAction*>(QStringLiteral("scope1"))->isChecked());
    // The query is empty this time, so the single result shows that the kept scope is applied to
    // the list and not merely displayed.
    EXPECT_EQ(names(page->results()), QStringList{str("Салат из свёклы")});
}

TEST(ProductSearchPage, AFailedQueryShowsThePromptAndTheClearButtonEmptiesTheQuery) {
    FoodEntryApp app;
    // A table another program made over: every query of the search fails.
    app.session.database.connection().exec("drop table food; create table food (x)");
    ProductSearchPage* page = app.searchFrom(0);
    EXPECT_TRUE(page->showsPrompt());
    EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("searchPrompt"))->isVisible());
    // In the fixture's own catalogue this would find «Кефир 1%», so the empty result comes from
    // the failing query.
    type(page->queryField(), str("кеф"));
    EXPECT_TRUE(page->showsPrompt());
    EXPECT_TRUE(page->results().isEmpty());
    page->clearQuery();
    EXPECT_EQ(page->queryField()->text(), QString());
    EXPECT_TRUE(page->showsPrompt());
}

TEST(QuickAddDialog, TheWeightFieldDecidesWhetherItCanBeSaved) {
    FoodEntryApp app;
    app.searchFrom(0);
    QuickAddDialog* dialog = app.choose("Кефир 1%");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(app.searchPage(), nullptr); // the search page closed before the dialog opened
    RuleLineEdit* weight = dialog->weightField();
    EXPECT_EQ(weight->text(), QStringLiteral("100"));
    QPushButton* save = dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
    EXPECT_TRUE(save->isEnabled());

    clearByKeys(weight);
    EXPECT_EQ(weight->text(), QString());
    EXPECT_FALSE(save->isEnabled());
    // Zero counts as a weight; only an empty field blocks saving.
    type(weight, QStringLiteral("0"));
    EXPECT_TRUE(save->isEnabled());

    clearByKeys(weight);
    // The field takes three digits: the fourth is refused and the first three remain.
    type(weight, QStringLiteral("1234"));
    EXPECT_EQ(weight->text(), QStringLiteral("123"));
    EXPECT_EQ(dialog->entry().weight, 123);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("portionCaption"))->text(),
              str("В 123 г. продукта содержиться:"));
    // Kefir has 40 kcal in 100 g, so 123 g give 40 × 123 / 100 = 49.2.
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("portionKcal"))->text(), QStringLiteral("49.2"));
    type(weight, QStringLiteral("x"));
    EXPECT_EQ(weight->text(), QStringLiteral("123"));
}

TEST(QuickAddDialog, SavesIntoTheChosenMealTimeAndExpandsIt) {
    FoodEntryApp app;
    // The slot has to start collapsed, or finding it expanded after the save would prove nothing.
    ASSERT_TRUE(app.session.state.collapsedSlots[4]);
    app.searchFrom(0); // "Завтрак"
    QuickAddDialog* dialog = app.choose("Свёкла");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->entry().clock, 0);
    EXPECT_EQ(dialog->entry().day, 19800);
    QComboBox* mealTime = dialog->findChild<QComboBox*>(QStringLiteral("mealTimeField"));
    ASSERT_NE(mealTime, nullptr);
    EXPECT_EQ(mealTime->currentText(), str("Завтрак"));
    // Moves the entry away from slot 0, where the search began, so the stored clock of 4 can only
    // come from this field.
    mealTime->setCurrentIndex(mealTime->findText(str("Ужин")));
    clearByKeys(dialog->weightField());
    type(dialog->weightField(), QStringLiteral("150"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);

    EXPECT_EQ(app.dialog<ModalOverlay>(), nullptr);
    const QList<Eat> rows = app.dayRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().clock, 4);
    EXPECT_EQ(rows.first().weight, 150);
    EXPECT_EQ(rows.first().name, str("Свёкла"));
    // The stored calories stay those of 100 g; scaled to the 150 g portion they would be 63.
    EXPECT_EQ(rows.first().calo, 42);
    EXPECT_FALSE(app.session.state.collapsedSlots[4]);
    EXPECT_FALSE(app.group(4)->isCollapsed()); // the day was refreshed and shows it
    // The slot the search started from stays folded, since only the slot saved into is expanded.
    EXPECT_TRUE(app.group(0)->isCollapsed());
}

TEST(QuickAddDialog, ARecipeIngredientHasNoMealTimeAndGoesToSlotZero) {
    FoodEntryApp app;
    // A separate host keeps this search and its dialog out of the main window, so the counts of
    // open pages and overlays start from zero.
    QWidget host;
    host.resize(450, 800);
    host.show();
    Name4 header;
    header.name = str("Завтрак");
    const std::int64_t recipe = app.session.stores.recipes.createRecipe(header, {});
    int recipeChanges = 0;
    // Connected after the recipe is created, so the creation itself is not counted.
    QObject::connect(&app.session.changes, &DatabaseChanges::recipesChanged, [&] { ++recipeChanges; });
    // A meal slot in the route, which a recipe has none of.
    QuickAddDialog* dialog =
        quickAddOfCheesecakes(host, app.session, {ListMode::Recipe, recipe, 3, str("Добавить")});
    ASSERT_NE(dialog, nullptr);
    // For a recipe ingredient the day field holds the recipe's id, not a day number.
    EXPECT_EQ(dialog->entry().day, recipe);
    EXPECT_EQ(dialog->entry().clock, 0);
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("mealTimeField")), nullptr);
    dialog->save();

    const QList<RowMap> rows =
        Sql::rawQuery(app.session.database.connection(), QStringLiteral("select * from eat4"));
    ASSERT_EQ(rows.size(), 1);
    const Eat stored = Eat::fromRow(rows.first());
    EXPECT_EQ(stored.day, recipe);
    EXPECT_EQ(stored.clock, 0);
    EXPECT_EQ(stored.name, str("Сырники"));
    EXPECT_EQ(recipeChanges, 1) << "one notice for the one stored ingredient";
    EXPECT_TRUE(app.dayRows().isEmpty());
}

// A ration or recipe deleted while its search and quick add were open (from the list beside it,
// by an undo, by another program) gets no entry under its id: it would belong to nothing.
TEST(QuickAddDialog, AnEntryForARationOrRecipeDeletedMeanwhileIsRefused) {
    const struct {
        ListMode mode;
        const char* table;
        const char* told;
    } cases[] = {
        {ListMode::Ration, "eat2", "Рацион удалён: изменение не сохранено."},
        {ListMode::Recipe, "eat4", "Рецепт удалён: изменение не сохранено."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case gets its own database and window, so nothing stored by the ration case reaches
        // the recipe case.
        FoodEntryApp app;
        QWidget host;
        host.resize(450, 800);
        host.show();
        std::int64_t owner = 0;
        if (c.mode == ListMode::Ration) {
            TemplateName header;
            header.name = str("Будни");
            owner = app.session.stores.rations.createRation(header, {});
        } else {
            Name4 header;
            header.name = str("Завтрак");
            owner = app.session.stores.recipes.createRecipe(header, {});
        }
        QuickAddDialog* dialog =
            quickAddOfCheesecakes(host, app.session, {c.mode, owner, 0, str("Добавить")});
        ASSERT_NE(dialog, nullptr);
        // The deletion must come after the dialog has opened, so that the save meets an owner that
        // was there when the search began.
        if (c.mode == ListMode::Ration)
            app.session.stores.rations.deleteRation(owner);
        else
            app.session.stores.recipes.deleteRecipe(owner);
        dialog->save();

        // The owner was created without entries, so any row found here would come from the refused
        // save.
        EXPECT_TRUE(Sql::rawQuery(app.session.database.connection(),
                                  QStringLiteral("select * from ") + QString::fromLatin1(c.table))
                        .isEmpty());
        EXPECT_EQ(StatusMessages::of(&host)->currentText(), str(c.told));
    }
}

TEST(EntryEditDialog, ChangesValuesThroughTheValueDialogAndReplacesTheEntry) {
    FoodEntryApp app;
    Eat entry = makeEat(str("Творог"), 200, 20, 5, 30, 245, 2);
    // The day must be the one on show and the clock is 2, so the entry appears as the first of
    // group 2, where it is tapped.
    entry.day = 19800;
    app.session.stores.day.saveEntry(entry);
    app.group(2)->tapEntry(0);
    auto* dialog = app.dialog<EntryEditDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->isEnabled(), true);

    // Protein of the portion: 10 g in 200 g are 5 g in 100 g.
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("value2")), Qt::LeftButton);
    auto* value = app.dialog<ValueDialog>();
    ASSERT_NE(value, nullptr);
    // The cell holds the portion's protein: 20 g in 100 g make 40 g in 200 g.
    EXPECT_EQ(value->field()->text(), QStringLiteral("40.00"));
    clearByKeys(value->field());
    type(value->field(), QStringLiteral("10"));
    QTest::mouseClick(value->applyButton(), Qt::LeftButton);
    EXPECT_EQ(app.dialog<EntryEditDialog>(), dialog);
    EXPECT_EQ(dialog->entry().prote, 5);
    // The calories follow the protein: 15 g less at 4 kcal each take 245 down to 185, which equals
    // 5 × 4 + 5 × 9 + 30 × 4.
    EXPECT_EQ(dialog->entry().calo, 185);
    auto cellText = [&](const char* name) {
        return dialog->findChild<QWidget*>(QString::fromLatin1(name))->findChild<QLabel*>()->text();
    };
    EXPECT_EQ(cellText("value5"), QStringLiteral("5.00"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("per100Kcal"))->text(), QStringLiteral("185.0"));

    // A closed value dialog changes nothing.
    dialog->openValueDialog(0);
    value = app.dialog<ValueDialog>();
    type(value->field(), QStringLiteral("xyz"));
    QTest::mouseClick(value->findChild<QToolButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    EXPECT_EQ(dialog->entry().name, str("Творог"));

    dialog->save();
    const QList<Eat> rows = app.dayRows();
    ASSERT_EQ(rows.size(), 1); // replaced, not added
    EXPECT_EQ(rows.first().prote, 5);
    EXPECT_EQ(rows.first().calo, 185);
    // The dialog is gone; its refresh hook does nothing any more.
    QTest::qWait(0);
}

TEST(EntryEditDialog, ABufferEntryIsReplacedInItsPlace) {
    FoodEntryApp app;
    AppState& state = app.session.state;
    app.session.buffer.setEntries({makeEat(str("Хлеб"), 50, 8, 1, 48, 242, 0),
                                   makeEat(str("Сыр"), 30, 25, 27, 0, 350, 1),
                                   makeEat(str("Чай"), 200, 0, 0, 0, 0, 2)});
    // Counting starts after the buffer is filled, so the one notice expected below belongs to the
    // replacement.
    int bufferChanges = 0;
    QObject::connect(&app.session.buffer, &ExchangeBuffer::changed, [&] { ++bufferChanges; });
    Eat second = app.session.buffer.entries().at(1);
    second.id = 1; // a Buffer entry's id is its position
    EntryEditDialog* dialog =
        EntryEditDialog::open(&app.window, app.session, {ListMode::Buffer, 0, 1, str("Изменить")}, second);
    dialog->openValueDialog(1);
    auto* value = app.dialog<ValueDialog>();
    clearByKeys(value->field());
    type(value->field(), QStringLiteral("45"));
    value->apply();
    // The index chosen here is stored as the clock, so the entry moves from meal slot 1 to 3 while
    // keeping position 1 in the buffer.
    dialog->findChild<QComboBox*>(QStringLiteral("mealTimeField"))->setCurrentIndex(3);
    dialog->save();

    ASSERT_EQ(app.session.buffer.entries().size(), 3);
    EXPECT_EQ(app.session.buffer.entries().at(1).name, str("Сыр"));
    EXPECT_EQ(app.session.buffer.entries().at(1).weight, 45);
    EXPECT_EQ(app.session.buffer.entries().at(1).clock, 3);
    EXPECT_EQ(app.session.buffer.entries().at(0).name, str("Хлеб"));
    EXPECT_EQ(app.session.buffer.entries().at(2).name, str("Чай"));
    EXPECT_EQ(bufferChanges, 1);
    EXPECT_FALSE(state.collapsedSlots[3]);
    EXPECT_TRUE(app.dayRows().isEmpty());
}

TEST(EntryEditDialog, AStoreErrorKeepsTheDialogOpen) {
    FoodEntryApp app;
    AppState& state = app.session.state;
    Eat gone = makeEat(str("Сыр"), 30, 25, 27, 0, 350, 1);
    gone.id = 5; // the Buffer holds no such position any more
    EntryEditDialog* dialog =
        EntryEditDialog::open(&app.window, app.session, {ListMode::Buffer, 0, 1, str("Изменить")}, gone);
    // The buffer is empty, so position 5 cannot be replaced: the save must neither append the
    // entry nor close the dialog.
    dialog->save();
    EXPECT_EQ(app.dialog<EntryEditDialog>(), dialog);
    EXPECT_FALSE(StatusMessages::of(&app.window)->currentText().isEmpty());
    EXPECT_TRUE(app.session.buffer.entries().isEmpty());
    // A slot is expanded only by a successful save, so this one stays collapsed.
    EXPECT_TRUE(state.collapsedSlots[1]);
    dialog->close();
}
