/*
 * Lists the stored recipes with their values per 100 g and offers the actions on one recipe or on
 * the flagged ones. Changes to recipes or to the view lead to rebuild(), which keeps m_recipes in
 * step with the rows shown: it applies single edits while the view is unchanged and otherwise
 * fills the list anew. The row actions index m_recipes by row and pass the recipe's id on to the
 * session, the Buffer or the saves of RecipeNameSaves. Opening a row makes a RecipeDetailPage,
 * shown by whoever listens to detailRequested or else over the window.
 */
#include "RecipesListPage.h"

#include "RecipeDetailPage.h"
#include "RecipeNameSaves.h"
#include "core/app/DayArithmetic.h"
#include "core/buffer/BufferOperations.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/backup/BackupActions.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/CommandKeys.h"
#include "ui/kit/ConfirmDialog.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/LeftOutMessage.h"
#include "ui/kit/MenuItems.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/UndoMessage.h"
#include "ui/widgets/WorkbookPicker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMetaMethod>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString recipesTitle = QStringLiteral("Рецепты");
constexpr int recipeRowLeft = 10;

QColor listRecipeColor() {
    return Theme::recipeSource;
}

// Takes the colour by value, so the shared Theme colour keeps its own opacity and only the header
// text is drawn at 70 %.
QColor dimmedRow(QColor color) {
    color.setAlphaF(0.7f);
    return color;
}

// "Б: г.", "Ж: г.", "У: г." in full view and "Ккал": the entry lists' header without the weight.
QWidget* columnHeader(bool fullView, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("columnHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(recipeRowLeft, 2, ItemListPage::rowEnd, 2);
    layout->setSpacing(0);
    if (fullView) {
        layout->addWidget(SummaryRows::cell(QStringLiteral("Б: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::protein), row));
        layout->addWidget(SummaryRows::cell(QStringLiteral("Ж: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::fat), row));
        layout->addWidget(SummaryRows::cell(QStringLiteral("У: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::carb), row));
    }
    // Pushes the kcal cell to the right edge in both views, also when the three nutrient cells are
    // left out.
    layout->addStretch(1);
    // The widths here, kcal + 10 and nutrient, are the ones the constructor gives to setRowLook.
    // Changing them in one place alone would move the headings away from their figures.
    layout->addWidget(SummaryRows::cell(QStringLiteral("Ккал"), ListMetrics::kcal + 10, 13, Theme::textDim,
                                        row, Qt::AlignRight | Qt::AlignVCenter));
    return row;
}

QLabel* note(const QString& text, QWidget* parent) {
    QLabel* label = SummaryRows::text(text, 12, Theme::textDim, parent);
    label->setObjectName(QStringLiteral("per100Note"));
    label->setContentsMargins(16, 4, 16, 4);
    return label;
}

} // namespace

RecipesListPage::RecipesListPage(AppSession& session, QWidget* parent)
    : ItemListPage(session, Icons::Recipes, recipesTitle, parent), m_session(session) {
    setObjectName(QStringLiteral("recipesTab"));
    appBar()->setMenuBuilder([this](QMenu* menu) { buildTabMenu(menu); });
    // The name with its values per 100 g under it in the header's columns, the kcal at the right.
    setRowLook(ItemRowDelegate::Look::NameAndFigures, {ListMetrics::kcal + 10, ListMetrics::nutrient});
    setEmptyText(QStringLiteral("Рецептов пока нет"));

    aboveList()->addWidget(note(QStringLiteral("Б Ж У К  приводятся для 100 граммов продукта."), this));
    aboveList()->addWidget(Divider::make(this));
    // The column headings have a layout of their own, so rebuild() can clear and refill it without
    // touching the note and dividers around it.
    m_columnHeader = new QVBoxLayout;
    m_columnHeader->setContentsMargins(0, 0, 0, 0);
    aboveList()->addLayout(m_columnHeader);
    aboveList()->addWidget(Divider::make(this));

    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::recipesChanged, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // Requests the first rebuild(), since nothing else fills the list until a signal arrives.
    refresh->markChanged();
}

// Compares the view to show with the one the rows were last filled for, brings the followed query
// up to date, and then either applies its edits or fills the list anew.
void RecipesListPage::rebuild() {
    const bool fullView = m_session.state.fullView();
    LayoutCleaner::clear(m_columnHeader);
    m_columnHeader->addWidget(columnHeader(fullView, this));
    // Rows shown in the same view change by the edits alone.
    const bool shown = m_shownFullView == fullView;
    // m_shownFullView is empty before the first fill and after a failure. An empty optional equals
    // neither true nor false, so in both cases the whole list is filled again.
    if (!shown)
        showLoading();
    ListUpdate update;
    // The follower is made on first use and kept for later updates. Making it under guarded()
    // means that a failure leaves m_followed empty and the next rebuild tries again.
    if (!guarded(this, [&] {
            if (!m_followed)
                m_followed = m_session.stores.recipes.followRecipes();
            update = m_followed->update();
        })) {
        showLoading();
        // Forgetting the view rules out the edits path next time, which would otherwise apply
        // single edits to a list that now shows only its loading text.
        m_shownFullView.reset();
        return; // the list stays at its loading text, as when the query never completes
    }
    // Replaced before either path below, because both the edited items and the figures look up
    // their recipe in m_recipes by row.
    m_recipes = m_followed->rows();
    const auto itemOf = [](const Name4& recipe) {
        return Item{recipe.name, NutritionFormat::kcal(recipe.calo), QString(), QString(), {}, recipe.id};
    };
    // Edits are enough only if the view is the same and the follower does not report its rows as
    // new. Switching from the short to the full view takes the long path even with no edits, as
    // the figures have to be set.
    if (shown && !update.anew) {
        showEdits(update.edits, [&](int row) { return itemOf(m_recipes.at(row)); });
        return;
    }
    // The values per 100 g under the names in the full view, formatted only for the rows drawn.
    if (fullView)
        setFigures([this](int row) {
            // Looks the row up at the time of drawing, so the function set here still gives the
            // right figures after later edits have replaced m_recipes.
            const Name4& recipe = m_recipes.at(row);
            return QStringList{NutritionFormat::nutrient(recipe.prote), NutritionFormat::nutrient(recipe.fat),
                               NutritionFormat::nutrient(recipe.carb)};
        });
    else
        setFigures({});
    QList<Item> items;
    items.reserve(m_recipes.size());
    for (const Name4& recipe : m_recipes)
        items.append(itemOf(recipe));
    showItems(items);
    // Recorded last, once the items are in the list, so that the next rebuild may rely on edits.
    m_shownFullView = fullView;
}

// Joins the name and the kcal text: "Борщ" with the value "45" gives "Борщ, 45 ккал в 100 г". A
// row out of range gives an empty text.
QString RecipesListPage::spokenText(int row) const {
    if (row < 0 || row >= items().size())
        return {};
    return items().at(row).name + QStringLiteral(", ") + items().at(row).value +
           QStringLiteral(" ккал в 100 г");
}

void RecipesListPage::openRecipe(int row) {
    if (row < 0 || row >= m_recipes.size())
        return;
    // The selection mode of entries lives in the shared state, so it is ended here; otherwise the
    // recipe would open in the mode left on by an earlier page.
    m_session.state.setEntrySelectMode(false);
    // Constructed directly and not through RecipeDetailPage::open(), which would show it over the
    // window before it is known whether someone else will place it.
    auto* detail = new RecipeDetailPage(this, m_session, m_recipes[row]);
    detailMade(detail, m_recipes[row].id);
    // With a listener connected, the page is handed over and showing it is the listener's part.
    // Without one it opens itself; the qualified call is needed because the static open() hides
    // the inherited one.
    if (isSignalConnected(QMetaMethod::fromSignal(&RecipesListPage::detailRequested)))
        Q_EMIT detailRequested(detail);
    else
        detail->WindowOverlay::open();
}

void RecipesListPage::addRowToBuffer(int row) {
    const std::int64_t id = m_recipes[row].id.value_or(0);
    // The recipe's ingredients into the Buffer, which stops at 50 entries.
    guarded(this, [&] {
        // The recipe's ingredients are read from the store while the Buffer is being edited, so a
        // failed read also ends in guarded().
        showLeftOut(this, m_session.editBuffer([&](QList<Eat>& buffer) {
            return Recipes::addToBuffer(buffer, id, m_session.stores.recipes);
        }));
    });
}

// The row must be valid, as there is no range check here, unlike in openRecipe().
void RecipesListPage::renameRow(int row) {
    const Name4& recipe = m_recipes[row];
    NameDialog::ask(this, QStringLiteral("Изменить название рецепта:\n") + recipe.name,
                    QStringLiteral("Новое название рецепта:"), recipe.name,
                    RecipeNameSaves::rename(m_session, recipe.id.value_or(0)));
}

void RecipesListPage::copyRow(int row) {
    const Name4& recipe = m_recipes[row];
    NameDialog::ask(this, QStringLiteral("Создать копию рецепта:\n") + recipe.name,
                    QStringLiteral("Название копии рецепта:"), recipe.name,
                    RecipeNameSaves::copy(m_session, recipe.id.value_or(0)));
}

// The id and name are copied before the question is asked, so the answer applies to the recipe
// named in it even if the rows have moved meanwhile.
void RecipesListPage::deleteRow(int row) {
    const std::int64_t id = m_recipes[row].id.value_or(0);
    ConfirmDialog::confirm(this,
                           QStringLiteral("Вы действительно хотите удалить рецет\n\n") + m_recipes[row].name,
                           [this, id, name = m_recipes[row].name] { deleteRecipes({id}, name); });
}

// Builds the name from the session's day, not from today's date, with the month in Russian: the
// 5th of March gives "recipes-05-марта-" followed by the four-digit year.
QString RecipesListPage::offeredName() const {
    return QStringLiteral("recipes-") +
           QLocale(QLocale::Russian)
               .toString(DayArithmetic::calendarDate(m_session.day.number()), QStringLiteral("dd-MMMM-yyyy"));
}

void RecipesListPage::createFromWorkbook() {
    WorkbookPicker::pickEntries(this, [this](const Workbook::ReadResult& read) {
        // The name is asked for inside the callback because the entries exist only once a workbook
        // has been read. They go into the save together with the workbook's description and cooked
        // weight.
        NameDialog::ask(
            this, QStringLiteral("Создать рецепт из Excel"), QStringLiteral("Наименование рецепта:"),
            offeredName(),
            RecipeNameSaves::create(m_session, {Recipes::asIngredients(read.entries), read.importedRecipeText,
                                                static_cast<double>(read.importedRecipeWeight)}));
    });
}

void RecipesListPage::createFromBuffer() {
    QList<Eat> entries;
    // Works on a copy of the Buffer's entries, so changing the Buffer while the name is being
    // typed does not alter the new recipe.
    if (Buffer::copyBufferToTransfer(m_session.buffer.entries(), entries) == 0) {
        showStatusMessage(this, QStringLiteral("В буфере ничего нет!"));
        return;
    }
    // The Buffer holds entries only, so the description starts empty and the cooked weight at 0.
    NameDialog::ask(this, QStringLiteral("Создать рецепт из Буфера"), QStringLiteral("Наименование рецепта:"),
                    offeredName(),
                    RecipeNameSaves::create(m_session, {Recipes::asIngredients(entries), QString(), 0}));
}

// Turns rows into ids, which still point to the same recipes after the list has been rebuilt or
// reordered.
QList<std::int64_t> RecipesListPage::flaggedIds() const {
    QList<std::int64_t> ids;
    for (int row : flaggedRows())
        ids.append(m_recipes[row].id.value_or(0));
    return ids;
}

void RecipesListPage::addSelectedToBuffer() {
    const QList<std::int64_t> ids = flaggedIds();
    if (ids.isEmpty())
        return;
    guarded(this, [&] {
        m_session.editBuffer(
            [&](QList<Eat>& buffer) { Recipes::addAllToBuffer(buffer, ids, m_session.stores.recipes); });
    });
    // Selection mode ends here whatever guarded() returned; with nothing flagged the function has
    // already left and the mode stays on.
    setSelectionMode(false);
}

void RecipesListPage::deleteSelected() {
    const QList<std::int64_t> ids = flaggedIds();
    if (ids.isEmpty())
        return;
    // The ids were collected above, so ending the selection cannot affect what is deleted.
    setSelectionMode(false);
    // Many at once: an automatic copy first.
    BackupActions::copyFirst(this, m_session, [this, ids] { deleteRecipes(ids, QString()); });
}

// Serves both the single and the multiple deletion; the name is used for the message only.
void RecipesListPage::deleteRecipes(const QList<std::int64_t>& ids, const QString& name) {
    const std::uint64_t made = m_session.history.stepsMade();
    // One id with a name gives "Удалено: Борщ". A single flagged recipe arrives from
    // deleteSelected() without a name and gives "Удалено рецептов: 1".
    if (guarded(this, [&] { m_session.deleteRecipes(ids); }))
        UndoMessage::show(this, m_session.history, made,
                          ids.size() == 1 && !name.isEmpty()
                              ? QStringLiteral("Удалено: ") + name
                              : QStringLiteral("Удалено рецептов: ") + QString::number(ids.size()));
}

void RecipesListPage::buildTabMenu(QMenu* menu) {
    using MenuItems::Mark;
    // Both parts are needed for the two items on flagged recipes: the mode must be on and at least
    // one row flagged.
    const bool chosen = selectionMode() && anyFlagged();
    MenuItems::addHeader(menu, Icons::Recipes, recipesTitle, m_session.buffer);
    MenuItems::addDivider(menu);
    MenuItems::addViewSwitch(menu, m_session.state.fullView(),
                             [this](bool full) { m_session.state.setFullView(full); });
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Workbook, MenuItems::workbookColor(), Mark::Arrow, Icons::Recipes,
                              listRecipeColor(), QStringLiteral("Создать рецепт из Excel"), true,
                              [this] { createFromWorkbook(); });
    MenuItems::addTransferRow(menu, Icons::Buffer, MenuItems::bufferColor(), Mark::Arrow, Icons::Recipes,
                              listRecipeColor(), QStringLiteral("Создать рецепт из Буфера"),
                              !m_session.buffer.isEmpty(), [this] { createFromBuffer(); });
    MenuItems::addDivider(menu);
    addSelectionToggle(menu);
    MenuItems::addTransferRow(menu, Icons::CheckBox, listRecipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Выбор добавить в Буфер"), chosen,
                              [this] { addSelectedToBuffer(); });
    MenuItems::addTransferRow(menu, Icons::Delete, MenuItems::deleteColor(), Mark::None, Icons::CheckBox,
                              MenuItems::deleteColor(), QStringLiteral("Удалить выбранное"), chosen,
                              [this] { deleteSelected(); });
    MenuItems::addDivider(menu);
}

void RecipesListPage::buildRowMenu(QMenu* menu, int row) {
    using MenuItems::Mark;
    // For a row outside the list the menu is left without items.
    if (row < 0 || row >= m_recipes.size())
        return;
    // Serves as the menu's heading: it shows the recipe's name and its action does nothing.
    MenuItems::addIconItem(
        menu, Icons::Recipes, listRecipeColor(), m_recipes[row].name, true, [] {}, 24, 16);
    MenuItems::addDivider(menu);
    MenuItems::addTransferRow(menu, Icons::Recipes, listRecipeColor(), Mark::Plus, Icons::Buffer,
                              MenuItems::bufferColor(), QStringLiteral("Добавить к Буферу"), true,
                              [this, row] { addRowToBuffer(row); });
    MenuItems::addDivider(menu);
    QAction* rename =
        MenuItems::addIconItem(menu, Icons::Edit, Theme::lightBlue, QStringLiteral("Переименовать"), true,
                               [this, row] { renameRow(row); });
    // Only displays the key beside the item; the command itself arrives through renameInPage().
    MenuItems::showKeys(rename, CommandKeys::text(CommandKeys::Command::Rename));
    MenuItems::addIconItem(menu, Icons::Recipes, listRecipeColor(), QStringLiteral("Создать копию"), true,
                           [this, row] { copyRow(row); });
    QAction* remove =
        MenuItems::addIconItem(menu, Icons::Delete, MenuItems::deleteColor(), QStringLiteral("Удалить"), true,
                               [this, row] { deleteRow(row); });
    MenuItems::showKeys(remove, CommandKeys::text(CommandKeys::Command::Delete));
}

bool RecipesListPage::renameInPage() {
    const int row = focusedRow();
    // A negative row means that no recipe has the focus, and false reports that nothing was done.
    if (row < 0)
        return false;
    renameRow(row);
    return true;
}
