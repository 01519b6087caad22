/*
 * Drives the recipe list, the recipe page and their dialogs through menus, taps and typed text,
 * then checks both what the widgets show and what the store holds. Each test builds its own
 * RecipesFixture, whose helpers open pages, pick menu items by their exact Russian text and find
 * the last open dialog. Expected figures follow from the ingredients: values are given per 100 g
 * of ingredient, summed over their weights and divided by the cooked weight. Menus are built anew
 * after a change of state, since the tests read enabled items as they were when the menu was
 * filled.
 */
#include "AddBySearch.h"
#include "AnsweringChooser.h"
#include "ItemListTaps.h"
#include "NameDialogInput.h"
#include "TestSession.h"
#include "TypeText.h"
#include "WorkWait.h"
#include "core/app/DayArithmetic.h"
#include "core/catalogue/ProductSearch.h"
#include "core/recipes/RecipeOperations.h"
#include "core/workbook/WorkbookLayouts.h"
#include "ui/kit/FullPageOverlay.h"
#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/nutrition/MealGroupView.h"
#include "ui/recipes/CookedWeightDialog.h"
#include "ui/recipes/DescriptionDialog.h"
#include "ui/recipes/RecipeDetailBody.h"
#include "ui/recipes/RecipeDetailPage.h"
#include "ui/recipes/RecipeNameSaves.h"
#include "ui/recipes/RecipesListPage.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Matches the whole visible text, so a changed label makes the lookup give null. A disabled item
// is still found, which lets callers tell "missing" from "greyed out".
QAction* menuItem(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The «Рецепты» tab in a window over two recipes: Борщ (the worked example: 300 g, 7.33 g protein
// per 100 g) and Салат.
struct RecipesFixture {
    // Declared before the window on purpose: members are destroyed in reverse, so the window and
    // its child page go first, while the session that the page was given still exists.
    TestSession s;
    QWidget window;
    RecipesListPage* page = nullptr;
    std::int64_t borsch = 0;
    std::int64_t salad = 0;

    RecipesFixture() {
        s->profile.load();
        // Nutrients are per 100 g of ingredient. Protein: 10 x 2 + 2 x 1 = 22 g, and 22 g over 300
        // g gives 7.33 per 100 g. Energy: 200 + 50 = 250 kcal, hence 83.3.
        borsch = create(QStringLiteral("Борщ"), {makeEat(QStringLiteral("Свекла"), 200, 10, 5, 3, 100),
                                                 makeEat(QStringLiteral("Капуста"), 100, 2, 0, 10, 50)});
        salad = create(QStringLiteral("Салат"), {makeEat(QStringLiteral("Огурец"), 150, 1, 0, 3, 15)});
        window.resize(450, 800);
        page = new RecipesListPage(*s, &window);
        page->resize(450, 800);
        window.show();
    }
    // Passes 0 as the cooked weight, and the recipe then takes the sum of its ingredients: 200 +
    // 100 = 300 g for Борщ. The description is a single space, which is how these recipes store
    // "no description".
    std::int64_t create(const QString& name, const QList<Eat>& entries) {
        return Recipes::create(s->stores.recipes, name, entries, QStringLiteral(" "), 0).id;
    }
    // What the rows draw: each one's name, or its kcal at the right.
    QStringList shown(const char* part) {
        QStringList texts;
        // The string_view makes this a comparison of characters, not of pointers. Anything other
        // than "name" gives the value column, so "kcal" is just a readable word for the second
        // case.
        for (const ItemListPage::Item& item : page->items())
            texts.append(part == std::string_view("name") ? item.name : item.value);
        return texts;
    }
    // False means either disabled or absent, so an EXPECT_FALSE on it would also pass with a
    // misspelt label; the tests pair it with a check that the same label is enabled or can be
    // chosen.
    bool tabMenuItemEnabled(const QString& text) {
        QMenu menu;
        page->buildTabMenu(&menu);
        QAction* action = menuItem(menu, text);
        return action && action->isEnabled();
    }
    // Chooses the item and waits, as the user does, for a workbook it reads.
    void chooseInTabMenu(const QString& text) {
        QMenu menu;
        page->buildTabMenu(&menu);
        // A fatal assertion leaves only this helper, not the calling test, which goes on and fails
        // at its next check. It also requires the helper to return void.
        ASSERT_TRUE(menuItem(menu, text)) << text.toStdString();
        menuItem(menu, text)->trigger();
        ASSERT_TRUE(waitForBackgroundWork(&window));
    }
    void chooseInItemMenu(int index, const QString& text) {
        QMenu menu;
        page->buildRowMenu(&menu, index);
        ASSERT_TRUE(menuItem(menu, text)) << text.toStdString();
        menuItem(menu, text)->trigger();
    }
    // Gives null when no page opened or the last one is of another type. In selection mode a tap
    // flags the row instead of opening it, so call this with the mode off.
    RecipeDetailPage* openRecipe(int index) {
        page->tapRow(index);
        const QList<FullPageOverlay*> pages = FullPageOverlay::openPages(&window);
        return pages.isEmpty() ? nullptr : qobject_cast<RecipeDetailPage*>(pages.last());
    }
    ModalOverlay* topDialog() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window);
        return open.isEmpty() ? nullptr : open.last();
    }
    // Works on the last open dialog, so the action that asks the question must run first.
    void answerYes() {
        ModalOverlay* dialog = topDialog();
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    }
    // Dereferences the result without a check, so the recipe must exist. Tests that expect a
    // deleted recipe call loadRecipe themselves and test the result.
    Name4 stored(std::int64_t id) { return *s->stores.recipes.loadRecipe(id); }
};

QString recipeLabelText(QWidget* parent, const char* objectName) {
    auto* label = parent->findChild<QLabel*>(QString::fromLatin1(objectName));
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

TEST(RecipesList, RowsShowValuesPer100GramsAndTheViewSwitchHidesThem) {
    RecipesFixture f;
    EXPECT_EQ(f.shown("name"), (QStringList{QStringLiteral("Борщ"), QStringLiteral("Салат")}));
    EXPECT_EQ(f.shown("kcal"), (QStringList{QStringLiteral("83.3"), QStringLiteral("15.0")}));
    f.s->state.setFullView(true);
    // Setting the state directly is followed by an explicit rebuild here; the menu item used
    // further down needs none.
    f.page->rebuild();
    EXPECT_TRUE(f.shown("name").size() == 2);
    const int fullHeight = f.page->rowsView()->rowRect(0).height();
    EXPECT_EQ(f.page->figures(0),
              (QStringList{QStringLiteral("7.33"), QStringLiteral("3.33"), QStringLiteral("5.33")}));
    // Looks the header up on each call, because the view switch changes which columns it has: four
    // labels in the full view, one in the short view.
    auto headerTexts = [&] {
        QStringList list;
        for (QLabel* label :
             f.page->findChild<QWidget*>(QStringLiteral("columnHeader"))->findChildren<QLabel*>())
            list.append(label->text());
        return list;
    };
    EXPECT_EQ(headerTexts(), (QStringList{QStringLiteral("Б: г."), QStringLiteral("Ж: г."),
                                          QStringLiteral("У: г."), QStringLiteral("Ккал")}));

    // The switch toggles the shared state, here from full to short, and the page redraws itself.
    // The kcal value stays, while the protein, fat and carbohydrate line goes and the row gets
    // lower.
    f.chooseInTabMenu(QStringLiteral("Полный/Краткий"));
    EXPECT_FALSE(f.s->state.fullView());
    EXPECT_EQ(headerTexts(), QStringList{QStringLiteral("Ккал")});
    const ItemListPage::Item& shortRow = f.page->items().at(0);
    EXPECT_EQ((QStringList{shortRow.name, shortRow.value}),
              (QStringList{QStringLiteral("Борщ"), QStringLiteral("83.3")}));
    EXPECT_TRUE(f.page->figures(0).isEmpty());
    EXPECT_LT(f.page->rowsView()->rowRect(0).height(), fullHeight) << "the figures' line is gone";
}

TEST(RecipesList, TappingARowOpensTheRecipeToAddIngredientsTo) {
    RecipesFixture f;
    // Entry selection is left on beforehand to prove that opening a recipe turns it off; otherwise
    // the page would start with its ingredients in selection mode.
    f.s->state.setEntrySelectMode(true);
    RecipeDetailPage* detail = f.openRecipe(1);
    ASSERT_TRUE(detail);
    EXPECT_FALSE(f.s->state.entrySelectMode());
    EXPECT_EQ(detail->recipe(), f.stored(f.salad));
    EXPECT_EQ(recipeLabelText(detail, "recipeTitle"), QStringLiteral("Салат"));
    EXPECT_EQ(recipeLabelText(detail, "per100Kcal"), QStringLiteral("15.0"));

    // An ingredient found in the search goes into the open recipe, without a meal slot.
    const QString added = addBySearch(&f.window, detail->body(), 0, QStringLiteral("кефир"));
    ASSERT_FALSE(added.isEmpty());
    const QList<Eat> ingredients = f.s->stores.recipes.loadEntries(f.salad);
    ASSERT_EQ(ingredients.size(), 2);
    // Looks the ingredient up by the name that addBySearch returned, so the test does not depend
    // on where the new row is sorted.
    const auto kefir = std::find_if(ingredients.begin(), ingredients.end(),
                                    [&](const Eat& ingredient) { return ingredient.name == added; });
    ASSERT_NE(kefir, ingredients.end());
    // For an ingredient the day field holds the id of its recipe, not a calendar day, and clock 0
    // means no meal slot.
    EXPECT_EQ(kefir->day, f.salad);
    EXPECT_EQ(kefir->clock, 0);
    EXPECT_EQ(kefir->weight, 100);
    EXPECT_EQ(f.s->stores.recipes.loadEntries(f.borsch).size(), 2);
    EXPECT_EQ(detail->body()->model().count(), 2);
    EXPECT_EQ(detail->recipe(), f.stored(f.salad)) << "the header follows its ingredients";
}

TEST(RecipesList, SelectionModeFlagsRowsAndEnablesItsItems) {
    RecipesFixture f;
    const QString toBuffer = QStringLiteral("Выбор добавить в Буфер");
    const QString deleteSelected = QStringLiteral("Удалить выбранное");
    EXPECT_FALSE(f.tabMenuItemEnabled(toBuffer));
    // The label of the switch depends on the mode: «Отменить/Выбрать» turns selection on, and
    // «Выбрать/Отменить», used below, turns it off. Asking for the wrong one finds no item.
    EXPECT_TRUE(f.tabMenuItemEnabled(QStringLiteral("Отменить/Выбрать")));
    f.chooseInTabMenu(QStringLiteral("Отменить/Выбрать"));
    ASSERT_TRUE(f.page->selectionMode());
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(accessibleItemPart(f.page, row, ItemRowPart::End)->role(), QAccessible::CheckBox);
    EXPECT_FALSE(f.tabMenuItemEnabled(toBuffer)); // nothing flagged yet
    f.page->tapRow(0);
    EXPECT_TRUE(FullPageOverlay::openPages(&f.window).isEmpty()); // a tap flags, it does not open
    EXPECT_EQ(f.page->flaggedRows(), QList<int>{0});
    EXPECT_TRUE(f.tabMenuItemEnabled(toBuffer));
    EXPECT_TRUE(f.tabMenuItemEnabled(deleteSelected));

    // Off clears every flag; on again starts with none.
    f.chooseInTabMenu(QStringLiteral("Выбрать/Отменить"));
    f.chooseInTabMenu(QStringLiteral("Отменить/Выбрать"));
    EXPECT_TRUE(f.page->flaggedRows().isEmpty());

    // Flags the second row first, once through the check box and once through the row. The Buffer
    // still receives Борщ before Салат, so the order follows the list and not the taps.
    tapItemRow(f.page, 1, ItemRowPart::End); // its check box
    f.page->tapRow(0);
    // Fills the Buffer with 49 copies. The flagged recipes add 2 + 1 ingredients, giving 52:
    // Капуста at 49, Свекла at 50 and Огурец at 51, appended after what was there.
    f.s->buffer.setEntries(QList<Eat>(49, makeEat(QStringLiteral("Запас"), 1, 1, 1, 1, 1, 4)));
    f.chooseInTabMenu(toBuffer);
    EXPECT_EQ(f.s->buffer.entries().size(), 52); // no limit
    EXPECT_EQ(f.s->buffer.entries().at(49).name, QStringLiteral("Капуста"));
    EXPECT_EQ(f.s->buffer.entries().at(51).name, QStringLiteral("Огурец"));
    EXPECT_FALSE(f.page->selectionMode());

    f.chooseInTabMenu(QStringLiteral("Отменить/Выбрать"));
    f.page->tapRow(1);
    // No question is answered here: the flagged recipes go at once, along with their ingredients,
    // and selection mode ends. The row menu, in contrast, asks before it deletes.
    f.chooseInTabMenu(deleteSelected);
    EXPECT_EQ(f.shown("name"), QStringList{QStringLiteral("Борщ")});
    EXPECT_TRUE(f.s->stores.recipes.loadEntries(f.salad).isEmpty());
    EXPECT_EQ(f.s->stores.recipes.loadEntries(f.borsch).size(), 2);
    EXPECT_FALSE(f.page->selectionMode());
}

TEST(RecipesList, ItemMenuAddsToTheBufferAndDeletesAfterTheQuestion) {
    RecipesFixture f;
    f.s->buffer.setEntries(QList<Eat>(49, makeEat(QStringLiteral("Запас"), 1, 1, 1, 1, 1, 4)));
    // Unlike the tab menu, which appends whole recipes, the row menu puts one ingredient at the
    // front of the Buffer. Its day becomes 0, since the recipe id kept there has no meaning
    // outside the recipe.
    f.chooseInItemMenu(0, QStringLiteral("Добавить к Буферу"));
    ASSERT_EQ(f.s->buffer.entries().size(), 50); // the first ingredient only
    EXPECT_EQ(f.s->buffer.entries().first().name, QStringLiteral("Капуста"));
    EXPECT_EQ(f.s->buffer.entries().first().day, 0);

    f.chooseInItemMenu(1, QStringLiteral("Удалить"));
    ASSERT_TRUE(f.topDialog());
    EXPECT_EQ(recipeLabelText(f.topDialog(), "dialogMessage"),
              QStringLiteral("Вы действительно хотите удалить рецет\n\nСалат"));
    f.answerYes();
    EXPECT_EQ(f.shown("name"), QStringList{QStringLiteral("Борщ")});
    EXPECT_FALSE(f.s->stores.recipes.loadRecipe(f.salad));
}

TEST(RecipeDetail, CookedWeightDialogTakesFourDigitsAboveFive) {
    RecipesFixture f;
    RecipeDetailPage* detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    EXPECT_EQ(recipeLabelText(detail, "cookedWeightLine"),
              QStringLiteral("Вес  готового продукта в граммах :   300   "));
    QTest::mouseClick(detail->findChild<QWidget*>(QStringLiteral("editCookedWeight")), Qt::LeftButton);
    auto* dialog = qobject_cast<CookedWeightDialog*>(f.topDialog());
    ASSERT_NE(dialog, nullptr);
    RuleLineEdit* field = dialog->field();
    EXPECT_EQ(field->text(), QStringLiteral("300"));
    EXPECT_TRUE(dialog->saveButton()->isEnabled());
    // Selects the old 300 so that typing replaces it. Of "2a5.,-" only the digits are taken, which
    // leaves 25.
    field->selectAll();
    typeText(field, QStringLiteral("2a5.,-"));
    EXPECT_EQ(field->text(), QStringLiteral("25"));
    field->clear();
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    typeText(field, QStringLiteral("5"));
    EXPECT_FALSE(dialog->saveButton()->isEnabled()); // 5 g is not enough
    field->clear();
    // The fifth digit is refused rather than the whole input, so 1234 remains.
    typeText(field, QStringLiteral("12345"));
    EXPECT_EQ(field->text(), QStringLiteral("1234"));
    field->clear();
    typeText(field, QStringLiteral("250"));
    ASSERT_TRUE(dialog->saveButton()->isEnabled());
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);

    // Every value rises by 300/250; the search lists the new values.
    EXPECT_EQ(f.stored(f.borsch).weight, 250);
    // Protein is 22 g over 250 g, which is 8.8; energy is 250 kcal over 250 g, which is 100.0.
    // Exact comparison of doubles works because stored values are rounded to two decimals, as in
    // 7.33.
    EXPECT_EQ(f.stored(f.borsch).prote, 8.8);
    EXPECT_EQ(recipeLabelText(detail, "per100Kcal"), QStringLiteral("100.0"));
    EXPECT_EQ(recipeLabelText(detail, "cookedWeightLine"),
              QStringLiteral("Вес  готового продукта в граммах :   250   "));
    // Queries the search index, not the recipe store, to show that saving the weight updates both.
    // The lower-case query also has to match the capitalised name.
    const QList<Food> found = ProductSearch::find(f.s->database.connection().searchIndex(),
                                                  ProductSearch::RecipeSource, {QStringLiteral("борщ"), {}});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().prote, 8.8);

    // Back refreshes the list with the stored values.
    detail->back();
    EXPECT_EQ(f.shown("kcal").first(), QStringLiteral("100.0"));
}

TEST(RecipeDetail, DescriptionKeepsItsLinesAndTheCloseButtonDiscards) {
    RecipesFixture f;
    RecipeDetailPage* detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    // Each call clicks the edit control anew and takes the last open dialog; the result is null if
    // that is not a description dialog.
    const auto openDialog = [&] {
        QTest::mouseClick(detail->findChild<QWidget*>(QStringLiteral("editDescription")), Qt::LeftButton);
        return qobject_cast<DescriptionDialog*>(f.topDialog());
    };
    DescriptionDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The stored description is a single space, but the field opens empty, so the user does not
    // start typing after a stray blank.
    EXPECT_TRUE(dialog->field()->toPlainText().isEmpty());
    dialog->field()->setPlainText(QStringLiteral("Нарезать\n\nВарить 40 минут"));
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("closeButton")), Qt::LeftButton);
    // Still the single space from creation: closing drops the text, even though it was changed in
    // the field.
    EXPECT_EQ(f.stored(f.borsch).desc, QStringLiteral(" "));

    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->field()->setPlainText(QStringLiteral("Нарезать\n\nВарить 40 минут"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.stored(f.borsch).desc, QStringLiteral("Нарезать\n\nВарить 40 минут"));
    EXPECT_EQ(recipeLabelText(detail, "descriptionText"), QStringLiteral("Нарезать\n\nВарить 40 минут"));
    EXPECT_EQ(f.stored(f.borsch).prote, 7.33); // the values stay
}

// A recipe deleted while its cooked weight or description dialog is open (from the list beside
// it, by an undo, by another program) is not made anew, empty, by the dialog's save.
TEST(RecipeDetail, ADialogSavedAfterTheRecipeIsGoneWritesNothing) {
    // Pairs each edit control with the steps that change and save its dialog, so both dialogs go
    // through the same scenario. The functions return void because they use fatal assertions.
    const struct {
        const char* button;
        std::function<void(ModalOverlay*)> change;
    } dialogs[] = {
        {"editCookedWeight",
         [](ModalOverlay* open) {
             auto* dialog = qobject_cast<CookedWeightDialog*>(open);
             ASSERT_NE(dialog, nullptr);
             dialog->field()->selectAll();
             typeText(dialog->field(), QStringLiteral("250"));
             QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
         }},
        {"editDescription",
         [](ModalOverlay* open) {
             auto* dialog = qobject_cast<DescriptionDialog*>(open);
             ASSERT_NE(dialog, nullptr);
             dialog->field()->setPlainText(QStringLiteral("Варить 40 минут"));
             QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.button);
        // A fresh fixture for each dialog, since every pass deletes Борщ.
        RecipesFixture f;
        RecipeDetailPage* detail = f.openRecipe(0);
        ASSERT_TRUE(detail);
        QTest::mouseClick(detail->findChild<QWidget*>(QString::fromLatin1(d.button)), Qt::LeftButton);
        ModalOverlay* dialog = f.topDialog();
        // Deletes straight from the store, with the dialog already open, so the page has no part
        // in it. The save that follows must notice the loss itself.
        f.s->stores.recipes.deleteRecipe(f.borsch);
        d.change(dialog);
        EXPECT_FALSE(f.s->stores.recipes.loadRecipe(f.borsch));
        EXPECT_TRUE(f.s->stores.recipes.loadEntries(f.borsch).isEmpty());
        EXPECT_EQ(StatusMessages::of(detail)->currentText(), str("Рецепт удалён: изменение не сохранено."));
    }
}

TEST(RecipeDetail, EveryIngredientChangeRecomputesTheHeader) {
    RecipesFixture f;
    f.s->state.setFullView(true);
    RecipeDetailPage* detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    // Shares of energy, not of weight: at 4, 9 and 4 kcal per gram, 7.33, 3.33 and 5.33 g give
    // about 29.3, 30 and 21.3 of 80.7. Each share is rounded on its own, so the three add up to
    // 99.
    EXPECT_EQ(recipeLabelText(detail, "balanceLine"),
              QStringLiteral("Баланс БЖУ в %: ") + QStringLiteral("36-37-26"));
    auto* group = detail->findChild<MealGroupView*>();
    ASSERT_TRUE(group);
    // Ingredients sit in slot 0, which must be unfolded before its rows can be tapped. The state
    // is set directly, so the group has to be rebuilt to pick it up.
    f.s->state.collapsedSlots[0] = false;
    group->rebuild();
    // Ingredients are ordered by name, so Капуста comes before Свекла. A single deletion asks
    // first, hence the answer below.
    group->tapDelete(0); // Капуста
    f.answerYes();
    const Name4 afterDelete = f.stored(f.borsch);
    EXPECT_EQ(afterDelete.weight, 300); // the cooked weight stays
    // Only Свекла is left: 20 g of protein over the unchanged 300 g gives 6.67.
    EXPECT_EQ(afterDelete.prote, 6.67);
    EXPECT_EQ(detail->recipe(), afterDelete);

    // The Buffer as ingredients, after the question; the Buffer is unchanged.
    QMenu empty;
    detail->buildMenu(&empty);
    EXPECT_FALSE(menuItem(empty, QStringLiteral("Буфер добавить в рецепт"))->isEnabled());
    f.s->buffer.setEntries({makeEat(QStringLiteral("Сметана"), 100, 3, 20, 3, 200, 2)});
    // Keeps a copy to compare with later: adding to the recipe clears the slot of the new
    // ingredient (2 becomes 0), and that must not reach the Buffer's own entry.
    const QList<Eat> buffer = f.s->buffer.entries();
    QMenu menu;
    detail->buildMenu(&menu);
    menuItem(menu, QStringLiteral("Буфер добавить в рецепт"))->trigger();
    EXPECT_EQ(recipeLabelText(f.topDialog(), "dialogMessage"),
              QStringLiteral("Вы действительно хотите добавить \n 1 продуктов из буфура бмена ?"));
    f.answerYes();
    EXPECT_EQ(f.s->buffer.entries(), buffer);
    const QList<Eat> rows = f.s->stores.recipes.loadEntries(f.borsch);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).name, QStringLiteral("Сметана"));
    EXPECT_EQ(rows.at(1).clock, 0);
    EXPECT_EQ(f.stored(f.borsch).prote, 7.67); // 23 g in the cooked 300 g
    EXPECT_EQ(detail->body()->model().count(), 2);

    // Selected ingredients deleted from the menu.
    QMenu select;
    detail->buildMenu(&select);
    EXPECT_FALSE(menuItem(select, QStringLiteral("Удалить выбранное"))->isEnabled());
    menuItem(select, QStringLiteral("Отменить/Выбрать"))->trigger();
    detail->body()->model().setSelected(0, 0, true);
    QMenu selecting;
    detail->buildMenu(&selecting);
    // Runs without a question, unlike the deletion of a single ingredient above.
    menuItem(selecting, QStringLiteral("Удалить выбранное"))->trigger(); // Свекла
    // Only Сметана is left: 3 g over 300 g is exactly 1 g per 100 g.
    EXPECT_EQ(f.stored(f.borsch).prote, 1);
    EXPECT_EQ(detail->body()->model().count(), 1);
}

namespace {

// What the Name Dialog answers when `save` is given `name`.
NameSaveOutcome answerOf(RecipesFixture& f, const NameDialog::Save& save, const QString& name) {
    NameDialog dialog(f.page, QString(), QString(), QString(), {});
    return save(dialog, name);
}

} // namespace

TEST(RecipeNameSaves, CreateRenameAndCopyRefuseATakenName) {
    RecipesFixture f;
    const NameSaveOutcome taken =
        NameSaveOutcome::refused(QStringLiteral("Такой рецепт уже существует,\nукажите другое название"));
    const RecipeNameSaves::NewRecipe rice{{makeEat(QStringLiteral("Рис"), 100, 7, 1, 75, 330)}, QString(), 0};
    EXPECT_EQ(answerOf(f, RecipeNameSaves::create(*f.s, rice), QStringLiteral("Борщ")), taken);

    // The name is the recipe's own, and renaming to it is refused just like a clash with another
    // recipe.
    EXPECT_EQ(answerOf(f, RecipeNameSaves::rename(*f.s, f.borsch), QStringLiteral("Борщ")), taken);
    EXPECT_EQ(answerOf(f, RecipeNameSaves::copy(*f.s, f.borsch), QStringLiteral("Борщ")), taken);
    EXPECT_EQ(f.page->recipes().size(), 2);

    EXPECT_EQ(answerOf(f, RecipeNameSaves::copy(*f.s, f.borsch), QStringLiteral("Борщ зелёный")),
              NameSaveOutcome::done());
    // The page shows the copy without a rebuild call, sorted by name: «Борщ» comes before the
    // longer «Борщ зелёный».
    EXPECT_EQ(f.shown("name"),
              (QStringList{QStringLiteral("Борщ"), QStringLiteral("Борщ зелёный"), QStringLiteral("Салат")}));
    EXPECT_EQ(answerOf(f, RecipeNameSaves::rename(*f.s, f.salad), QStringLiteral("Винегрет")),
              NameSaveOutcome::done());
    EXPECT_EQ(f.shown("name"), (QStringList{QStringLiteral("Борщ"), QStringLiteral("Борщ зелёный"),
                                            QStringLiteral("Винегрет")}));
    // Looked up by the old id, which shows that renaming changes the record in place and does not
    // create another.
    EXPECT_EQ(f.stored(f.salad).name, QStringLiteral("Винегрет"));
}

TEST(RecipesList, ARecipeWorkbookBringsItsCookedWeightAndDescription) {
    RecipesFixture f;
    // Fixes the shown day, because the offered name is built from it: 5 March 2024 becomes
    // "recipes-05-марта-2024".
    f.s->day.show(DayArithmetic::dayNumber(QDate(2024, 3, 5), QTimeZone::systemTimeZone()));
    Name4 source = f.stored(f.borsch);
    // Changes only the local copy that goes into the workbook; the stored Борщ keeps its 300 g and
    // its blank description.
    source.weight = 250;
    source.desc = QStringLiteral("Нарезать\nВарить");
    const QString path = f.s.folder.file(QStringLiteral("borsch.xlsx"));
    writeFile(path, Workbook::writeRecipeWorkbook(source, f.s->stores.recipes.loadEntries(f.borsch)));
    // Must exist before the menu item is chosen, since it supplies the path when the import asks
    // for a file.
    AnsweringChooser chooser(path);
    f.chooseInTabMenu(QStringLiteral("Создать рецепт из Excel"));
    auto* dialog = qobject_cast<NameDialog*>(f.topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), QStringLiteral("recipes-05-марта-2024"));
    replaceName(dialog, QStringLiteral("Борщ из книги"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.topDialog(), nullptr);

    // By name the new recipe falls between «Борщ» and «Салат», so it is at index 1.
    const std::int64_t id = *f.s->stores.recipes.loadRecipes().at(1).id;
    const Name4 created = f.stored(id);
    EXPECT_EQ(created.name, QStringLiteral("Борщ из книги"));
    EXPECT_EQ(created.weight, 250);
    // The description comes back with a line break after its last line too, one more than was
    // written.
    EXPECT_EQ(created.desc, QStringLiteral("Нарезать\nВарить\n"));
    // The record written to the workbook still carried 7.33, so this figure is worked out anew: 22
    // g over the cooked 250 g.
    EXPECT_EQ(created.prote, 8.8);
    const QList<Eat> ingredients = f.s->stores.recipes.loadEntries(id);
    ASSERT_EQ(ingredients.size(), 2);
    EXPECT_EQ(ingredients.at(0).clock, 0);
    EXPECT_EQ(f.shown("name").size(), 3);
}

TEST(RecipesList, CreatingFromTheBufferOffersADatedNameAndForgetsAnEarlierWorkbook) {
    RecipesFixture f;
    f.s->day.show(DayArithmetic::dayNumber(QDate(2024, 3, 5), QTimeZone::systemTimeZone()));
    EXPECT_FALSE(f.tabMenuItemEnabled(QStringLiteral("Создать рецепт из Буфера")));
    EXPECT_TRUE(f.tabMenuItemEnabled(QStringLiteral("Создать рецепт из Excel")));
    // The entries have slots 4 and 2, so the check at the end can show that both are cleared in
    // the recipe.
    f.s->buffer.setEntries({makeEat(QStringLiteral("Лук"), 50, 1, 0, 8, 40, 4),
                            makeEat(QStringLiteral("Рис"), 100, 7, 1, 75, 330, 2)});
    f.chooseInTabMenu(QStringLiteral("Создать рецепт из Буфера"));
    auto* dialog = qobject_cast<NameDialog*>(f.topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), QStringLiteral("recipes-05-марта-2024"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(f.topDialog(), nullptr);
    EXPECT_EQ(f.s->buffer.entries().at(0).clock, 4);                 // the Buffer keeps its slots
    const Name4 created = f.s->stores.recipes.loadRecipes().first(); // Latin before Cyrillic
    EXPECT_EQ(created.name, QStringLiteral("recipes-05-марта-2024"));
    // No cooked weight is given, so it is the sum of the ingredients: 50 + 100.
    EXPECT_EQ(created.weight, 150);
    // Trimmed first, because a blank description may be stored as a space.
    EXPECT_TRUE(created.desc.trimmed().isEmpty());
    for (const Eat& ingredient : f.s->stores.recipes.loadEntries(*created.id))
        EXPECT_EQ(ingredient.clock, 0);
}

TEST(RecipeDetail, ItsMenuSwitchesTheViewOfEveryList) {
    RecipesFixture f;
    f.s->state.setFullView(true);
    RecipeDetailPage* detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    QMenu menu;
    detail->buildMenu(&menu);
    menuItem(menu, QStringLiteral("Полный/Краткий"))->trigger();
    // The recipe page changes the same session state that the recipe list reads, not a setting of
    // its own.
    EXPECT_FALSE(f.s->state.fullView());
}

TEST(RecipeDetail, TheExportNeedsIngredients) {
    RecipesFixture f;
    RecipeDetailPage* detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    QMenu menu;
    detail->buildMenu(&menu);
    // The stamp carries the second: the offer is made between these two readings of the clock.
    const QString before = DayArithmetic::fileStamp(f.s->day.number());
    menuItem(menu, QStringLiteral("Рецепт в Excel"))->trigger();
    const QString after = DayArithmetic::fileStamp(f.s->day.number());
    auto* dialog = qobject_cast<NameDialog*>(f.topDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->text().startsWith(QStringLiteral("recipes-")));
    // Skips the eight characters of "recipes-" and leaves the stamp alone.
    const QString stamp = dialog->text().mid(8);
    EXPECT_TRUE(stamp == before || stamp == after) << stamp.toStdString();
    dialog->close();

    // Leaves the open page before its recipe is deleted, so the next openRecipe returns the page
    // of the new recipe.
    detail->back();
    f.s->stores.recipes.deleteRecipe(f.borsch); // a recipe without ingredients
    Name4 empty;
    empty.name = QStringLiteral("Пусто");
    // Written straight to the store, yet the list picks it up unprompted. With Борщ gone, «Пусто»
    // sorts before «Салат» and is row 0.
    f.s->stores.recipes.createRecipe(empty, {});
    ASSERT_EQ(f.page->recipes().first().name, QStringLiteral("Пусто"));
    detail = f.openRecipe(0);
    ASSERT_TRUE(detail);
    QMenu again;
    detail->buildMenu(&again);
    menuItem(again, QStringLiteral("Рецепт в Excel"))->trigger();
    EXPECT_EQ(StatusMessages::of(&f.window)->currentText(),
              QStringLiteral("В рецепте нет продуктов, \nэкспортировать нечего!"));
    // The refusal comes before any name is asked for, so the user never names a file that will not
    // be written.
    EXPECT_EQ(f.topDialog(), nullptr);
    // A recipe without ingredients shows zero, not the result of a division by an empty weight.
    EXPECT_EQ(recipeLabelText(detail, "per100Kcal"), QStringLiteral("0.0"));
}
