/*
 * Fills the two menus of the recipes tab and does the work behind their entries. The builders only
 * add entries; the work sits in lambdas that hold the session by reference and the page by
 * pointer, so both must still exist when an entry is clicked. Entries for one recipe first choose
 * its row, while entries for a selection work on the ids flagged in session.state.recipesList.
 * Deletions and Buffer edits run inside guarded with the page as context; new, renamed and copied
 * recipes go through NameDialog, which receives a suggested name and a save from RecipeNameSaves.
 */
#include "RecipesMenus.h"

#include "RecipeNameSaves.h"
#include "RecipesListPage.h"
#include "core/app/DayArithmetic.h"
#include "core/buffer/BufferOperations.h"
#include "core/recipes/RecipeOperations.h"
#include "core/store/TableChanges.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookPicker.h"

#include <QLocale>
#include <QMenu>

#include <optional>

namespace RecipesMenus {

namespace {

using MenuItems::Mark;

QColor recipeColor() {
    return Theme::recipeSource;
}

// The recipe's ingredients into the Buffer, which stops at 50 entries.
void addToBuffer(AppSession& session, QWidget* context, std::int64_t recipeId) {
    // Set before the guarded edit, so the recipe stays the current one even if that edit throws.
    session.state.currentRecipeId = recipeId;
    guarded(context, [&] {
        session.buffer.edit(
            [&](QList<Eat>& buffer) { Recipes::addToBuffer(buffer, session.stores.recipes, recipeId); });
    });
}

// The deletion sits in the callback given to the dialog, which keeps its own copy of the id. The
// name only serves the question.
void deleteRecipe(AppSession& session, QWidget* context, std::int64_t recipeId, const QString& name) {
    ConfirmDialog::confirm(context, QStringLiteral("Вы действительно хотите удалить рецет\n\n") + name,
                           [&session, context, recipeId] {
                               guarded(context, [&] { session.stores.recipes.deleteRecipe(recipeId); });
                           });
}

// "recipes-" and the shown day, the name a new recipe is offered.
QString newRecipeName(const AppSession& session) {
    // The locale is passed explicitly, so the month is Russian whatever the default locale is: a
    // fifth of March gives "recipes-05-марта-" and the four-digit year.
    return QStringLiteral("recipes-") +
           QLocale(QLocale::Russian)
               .toString(DayArithmetic::calendarDate(session.day.number()), QStringLiteral("dd-MMMM-yyyy"));
}

void createFromWorkbook(AppSession& session, QWidget* context) {
    const std::optional<Workbook::ReadResult> read = WorkbookPicker::pickEntries(context);
    if (!read)
        return;
    // Ingredients, text and weight are gathered for create before the dialog opens, so only the
    // name is still to be settled.
    NameDialog::ask(
        context, QStringLiteral("Создать рецепт из Excel"), QStringLiteral("Наименование рецепта:"),
        newRecipeName(session),
        RecipeNameSaves::create(session, {Recipes::asIngredients(read->entries), read->importedRecipeText,
                                          static_cast<double>(read->importedRecipeWeight)}));
}

void createFromBuffer(AppSession& session, QWidget* context) {
    QList<Eat> entries;
    // Fills entries and returns a count. The menu entry already depends on a non-empty Buffer, but
    // this check goes by what was actually copied.
    if (Buffer::copyBufferToTransfer(session.buffer.entries(), entries) == 0) {
        showStatusMessage(context, QStringLiteral("В буфере ничего нет!"));
        return;
    }
    NameDialog::ask(context, QStringLiteral("Создать рецепт из Буфера"),
                    QStringLiteral("Наименование рецепта:"), newRecipeName(session),
                    RecipeNameSaves::create(session, {Recipes::asIngredients(entries), QString(), 0}));
}

// Takes the flagged ids first, appends their recipes in a single Buffer edit, then leaves
// selection mode. The result of guarded is ignored, so the mode ends and the page is rebuilt even
// after a failed edit. Unlike addToBuffer, this does not set currentRecipeId.
void appendSelectedToBuffer(AppSession& session, RecipesListPage* page) {
    AppState& state = session.state;
    const QList<std::int64_t> ids = state.recipesList.flaggedIds();
    guarded(page, [&] {
        session.buffer.edit(
            [&](QList<Eat>& buffer) { Recipes::appendToBuffer(buffer, session.stores.recipes, ids); });
    });
    state.recipesList.setSelectionMode(false);
    page->rebuild();
}

void deleteSelected(AppSession& session, RecipesListPage* page) {
    AppState& state = session.state;
    // Read before selection mode is switched off, so the loop does not depend on what that does to
    // the flags.
    const QList<std::int64_t> ids = state.recipesList.flaggedIds();
    state.recipesList.setSelectionMode(false);
    // The list follows the deletions on its own; when none went, it still leaves selection mode.
    if (!guarded(page, [&] {
            // Lives until the lambda ends, so it spans the whole loop and is released on an
            // exception too. An exception also ends the loop: the ids after the failing one are
            // not tried.
            const TableChanges::Hold held(session.database.connection());
            for (std::int64_t id : ids)
                session.stores.recipes.deleteRecipe(id);
        }))
        page->rebuild();
}

} // namespace

void buildTabMenu(QMenu* menu, AppSession& session, RecipesListPage* page) {
    QWidget* context = page;
    AppState& state = session.state;
    RecipesList& list = state.recipesList;
    // Needs both the mode and at least one flagged row: with the mode on and nothing flagged, the
    // two entries for the selection are off.
    const bool selection = list.selectionMode && list.anyFlagged();

    MenuItems::addHeader(menu, Icons::Recipes, QStringLiteral("Рецепты"), session);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Workbook, MenuItems::workbookColor(), Mark::Arrow, Icons::Recipes,
                              recipeColor(), QStringLiteral("Создать рецепт из Excel"), true,
                              [&session, context] { createFromWorkbook(session, context); });
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Arrow, Icons::Recipes,
                              recipeColor(), QStringLiteral("Создать рецепт из Буфера"),
                              !session.buffer.isEmpty(),
                              [&session, context] { createFromBuffer(session, context); });
    MenuItems::addDivider(menu);
    // Icon and text follow the mode at the time the menu is built, while the click reads the mode
    // again and flips it. Capturing state by reference is valid after this function returns,
    // because it refers to the session's own member.
    MenuItems::addIconItem(
        menu, list.selectionMode ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
        list.selectionMode ? QStringLiteral("Выбрать/Отменить") : QStringLiteral("Отменить/Выбрать"), true,
        [&state, page] {
            state.recipesList.setSelectionMode(!state.recipesList.selectionMode);
            page->rebuild();
        });
    MenuItems::addTransferRow(menu, Icons::CheckBox, recipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), selection,
                              [&session, page] { appendSelectedToBuffer(session, page); });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), selection,
                              [&session, page] { deleteSelected(session, page); });
    MenuItems::addDivider(menu);
}

void buildItemMenu(QMenu* menu, AppSession& session, RecipesListPage* page, int index) {
    QWidget* context = page;
    AppState& state = session.state;
    // An index outside the rows, which is any index for an empty list, leaves the menu without
    // entries.
    if (index < 0 || index >= state.recipesList.rows.size())
        return;
    // Copied out of the list, and the actions keep their own id and name, so later changes to the
    // rows do not alter them; choose goes by the row index. A recipe without an id hands the
    // actions -1.
    const Name4 recipe = state.recipesList.rows.at(index);
    const std::int64_t id = recipe.id.value_or(-1);
    // Every action works on this row.
    auto choose = [&state, index] { state.recipesList.choose(index); };

    MenuItems::addIconItem(
        menu, Icons::Recipes, recipeColor(), recipe.name, true, [] {}, 24, 16);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Recipes, recipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true,
                              [&session, context, choose, id] {
                                  choose();
                                  addToBuffer(session, context, id);
                              });
    MenuItems::addDivider(menu);
    MenuItems::addIconItem(menu, Icons::Edit, Theme::lightBlue, QStringLiteral("Переименовать"), true,
                           [&session, context, choose, id, name = recipe.name] {
                               choose();
                               // The save is bound to the id; the old name is only shown and
                               // offered as the starting text.
                               NameDialog::ask(context, QStringLiteral("Изменить название рецепта:\n") + name,
                                               QStringLiteral("Новое название рецепта:"), name,
                                               RecipeNameSaves::rename(session, id));
                           });
    MenuItems::addIconItem(menu, Icons::Recipes, recipeColor(), QStringLiteral("Создать копию"), true,
                           [&session, context, choose, id, name = recipe.name] {
                               choose();
                               NameDialog::ask(context, QStringLiteral("Создать копию рецепта:\n") + name,
                                               QStringLiteral("Название копии рецепта:"), name,
                                               RecipeNameSaves::copy(session, id));
                           });
    MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Удалить"), true,
                           [&session, context, choose, id, name = recipe.name] {
                               choose();
                               deleteRecipe(session, context, id, name);
                           });
}

} // namespace RecipesMenus
