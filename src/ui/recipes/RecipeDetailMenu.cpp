/*
 * Fills the menu of an open recipe and carries out the transfers between its ingredients, the
 * Buffer and an Excel workbook. build() adds the items in the order they appear and ties their
 * actions to the session, the page and the body's entry model, while the longer jobs go through
 * bufferToRecipe() and offerRecipeWorkbook(). Which items apply is worked out while the menu is
 * being filled, but the entries an action works on are read when it is chosen.
 */
#include "RecipeDetailMenu.h"

#include "RecipeDetailBody.h"
#include "RecipeDetailPage.h"
#include "core/buffer/BufferOperations.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LeftOutMessage.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/MarkedEntries.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookExport.h"

#include <QMenu>

namespace RecipeDetailMenu {

namespace {

using MenuItems::Mark;

QColor detailRecipeColor() {
    return Theme::recipeSource;
}

// The Buffer's entries as new ingredients, after the question; the recipe stops at 50. The page
// reads the stored header again on its own.
void bufferToRecipe(AppSession& session, const Name4& recipe, QWidget* context) {
    // n is counted when the question is put and serves its text alone; the message afterwards
    // reports added.count from the operation itself. If 5 of 10 entries are added, the question
    // says 10 and the message 5.
    const int n = static_cast<int>(session.buffer.entries().size());
    // The callback owns a copy of the header, so a rebuild of the page while the question is open
    // does not change it. The session is held by reference and has to outlive the question.
    QuestionDialog::ask(context, QStringLiteral("Добавить в рецепт"),
                        QStringLiteral("Вы действительно хотите добавить \n ") + QString::number(n) +
                            QStringLiteral(" продуктов из буфура бмена ?"),
                        [&session, recipe, context](bool yes) {
                            if (!yes)
                                return;
                            // Read before the edit, because UndoMessage is given the step count as
                            // it stood before the ingredients were added.
                            const std::uint64_t made = session.history.stepsMade();
                            Recipes::Added added;
                            if (guarded(context, [&] { added = session.addBufferToRecipe(recipe); }))
                                UndoMessage::show(context, session.history, made,
                                                  QStringLiteral("Добавлено в рецепт: ") +
                                                      QString::number(added.count));
                        });
}

// The recipe as a workbook under a name the Name Dialog asks for.
void offerRecipeWorkbook(AppSession& session, const Name4& header, const EntryListModel& recipe,
                         QWidget* context) {
    QList<Eat> ingredients;
    // copyAllToTransfer fills the list and returns a count; on zero the name is not asked for and
    // a message gives the reason.
    if (recipe.copyAllToTransfer(ingredients) == 0) {
        showStatusMessage(context, QStringLiteral("В рецепте нет продуктов, \nэкспортировать нечего!"));
        return;
    }
    WorkbookExport::ask(context, QStringLiteral("Экспортировать рецепт в Excel"),
                        QStringLiteral("Название экспорт. файла без расширения:"),
                        WorkbookExport::offeredName(QStringLiteral("recipes-"), session.day.number()),
                        WorkbookExport::Layout::Recipe, ingredients, header);
}

} // namespace

// Reached both from the menu item and from the page's exportPage(), so the key and the menu give
// the same result.
void exportRecipe(AppSession& session, RecipeDetailPage& page) {
    offerRecipeWorkbook(session, page.recipe(), page.body()->model(), &page);
}

void build(QMenu* menu, AppSession& session, RecipeDetailPage& page) {
    AppState& state = session.state;
    // The actions run after build() has returned. Capturing this reference by reference binds them
    // to the model itself, not to the local name, so the body must outlive the menu; context is a
    // local pointer and is therefore captured by value.
    EntryListModel& recipe = page.body()->model();
    const bool selecting = state.entrySelectMode();
    QWidget* context = &page;

    MenuItems::addHeader(menu, Icons::Recipes, page.title(), session.buffer);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, state.fullView(), [&state](bool full) { state.setFullView(full); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Recipes, detailRecipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Рецепт добавить в Буфер"), true,
                              [&session, &recipe, context] {
                                  // editBuffer hands the Buffer's list to the inner function and
                                  // passes on what that returns, from which showLeftOut tells
                                  // about entries that were not taken.
                                  showLeftOut(context, session.editBuffer([&](QList<Eat>& buffer) {
                                      return Buffer::copyAllToBuffer(buffer, recipe.entries());
                                  }));
                              });
    // page.recipe() is called when the item is chosen, so the header is the one from the page's
    // latest rebuild.
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Plus, Icons::Recipes,
                              detailRecipeColor(), QStringLiteral("Буфер добавить в рецепт"),
                              !session.buffer.isEmpty(),
                              [&session, &page] { bufferToRecipe(session, page.recipe(), &page); });
    MenuItems::addDivider(menu);
    QAction* toWorkbook = MenuItems::addTransferRow(
        menu, Icons::Recipes, detailRecipeColor(), Mark::Arrow, Icons::Workbook, MenuItems::workbookColor(),
        QStringLiteral("Рецепт в Excel"), true, [&session, &page] { exportRecipe(session, page); });
    MenuItems::showKeys(toWorkbook, CommandKeys::text(CommandKeys::Command::Export));
    MenuItems::addDivider(menu);
    // The icon and text show the mode at the time of building, while the action negates the mode
    // it finds when it runs.
    MenuItems::addIconItem(menu, selecting ? Icons::CheckBox : Icons::CheckBoxBlank, Theme::lightBlue,
                           selecting ? QStringLiteral("Выбрать/Отменить")
                                     : QStringLiteral("Отменить/Выбрать"),
                           true, [&state] { state.setEntrySelectMode(!state.entrySelectMode()); });
    // This item and the next one depend on selection mode alone, not on whether an entry is
    // marked.
    MenuItems::addTransferRow(
        menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox, MenuItems::deleteColor(),
        QStringLiteral("Удалить выбранное"), selecting,
        [&session, &recipe, context] { MarkedEntries::remove(session, recipe, context); });
    MenuItems::addTransferRow(menu, Icons::CheckBox, detailRecipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), selecting,
                              [&session, &recipe] {
                                  session.editBuffer([&](QList<Eat>& buffer) {
                                      Buffer::appendToBuffer(buffer, recipe.selectedEntries());
                                  });
                              });
    MenuItems::addDivider(menu);
}

} // namespace RecipeDetailMenu
