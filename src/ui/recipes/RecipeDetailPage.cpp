/*
 * Shows one recipe as a full page and saves the changes made to it there. The constructor builds
 * the title bar and the body, then requests the first rebuild(), which reads the header by its id,
 * has it recomputed from the ingredients and passes both to the body. Later changes to recipes or
 * to the view request a rebuild through the same refresh object. The dialogs for cooked weight and
 * description save through storedHeader(), which reads the header afresh so that one field is
 * changed in the current data. m_recipe holds the latest header and is what the menu, the dialogs
 * and renaming use.
 */
#include "RecipeDetailPage.h"

#include "CookedWeightDialog.h"
#include "DescriptionDialog.h"
#include "RecipeDetailBody.h"
#include "RecipeDetailMenu.h"
#include "RecipeNameSaves.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/kit/BufferCounter.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/NameDialog.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

// Lets the header that rebuild() prints be switched on or off by Qt's logging rules.
Q_LOGGING_CATEGORY(lcRecipe, "pelmora.recipe")

RecipeDetailPage::RecipeDetailPage(QWidget* context, AppSession& session, const Name4& recipe)
    : FullPageOverlay(context), m_session(session), m_recipe(recipe) {
    setObjectName(QStringLiteral("recipeDetail"));
    setAccessibleName(recipe.name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader(recipe.name));
    layout->addWidget(Divider::make(this));
    // A header without an id gives the body an owner of 0.
    m_body = new RecipeDetailBody(session, recipe.id.value_or(0), this);
    layout->addWidget(m_body, 1);
    // The dialog starts from the weight in m_recipe at the moment of the signal, not from the
    // header the page was opened with.
    connect(m_body, &RecipeDetailBody::editCookedWeight, this, [this] {
        CookedWeightDialog::open(this, m_recipe.weight, [this](double weight) { saveCookedWeight(weight); });
    });
    connect(m_body, &RecipeDetailBody::editDescription, this, [this] {
        DescriptionDialog::open(this, m_recipe.desc,
                                [this](const QString& description) { saveDescription(description); });
    });
    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::recipesChanged, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    // The body gets its content in rebuild() alone, so without this request the page would stay
    // unfilled until a signal arrived.
    refresh->markChanged();
}

RecipeDetailPage* RecipeDetailPage::open(QWidget* context, AppSession& session, const Name4& recipe) {
    auto* page = new RecipeDetailPage(context, session, recipe);
    // The static open() above hides the base class's function of the same name, so the call has to
    // name the base.
    page->FullPageOverlay::open();
    return page;
}

QWidget* RecipeDetailPage::buildHeader(const QString& title) {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("recipeTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, which keeps the background from being passed on to the
    // label and buttons inside the bar.
    bar->setStyleSheet(
        QStringLiteral("QWidget#recipeTitleBar { background: %1; }").arg(Theme::surface.name()));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    QToolButton* backButton = IconButton::make(Icons::ArrowLeft, Theme::text, 28, QStringLiteral("Назад"),
                                               QStringLiteral("backButton"), bar);
    connect(backButton, &QToolButton::clicked, this, &RecipeDetailPage::back);
    row->addWidget(backButton);

    m_title = new QLabel(title, bar);
    m_title->setObjectName(QStringLiteral("recipeTitle"));
    m_title->setWordWrap(true);
    // QLabel would otherwise detect rich text by itself: a recipe named "<b>Суп</b>" is shown with
    // its tags as typed.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Theme::font(16, QFont::Medium));
    row->addWidget(m_title, 1);

    m_counter = new BufferCounter(m_session.buffer, false, bar);
    row->addWidget(m_counter);
    m_menuButton = new MenuButton(bar);
    IconButton::style(m_menuButton, Icons::Menu, Theme::text, 28, QStringLiteral("Меню"),
                      QStringLiteral("menuButton"));
    m_menuButton->setBuilder([this](QMenu* menu) { buildMenu(menu); });
    row->addWidget(m_menuButton);
    return bar;
}

QString RecipeDetailPage::title() const {
    return m_title->text();
}

// Ends in one of two ways: the header, title and body all take the newly loaded recipe, or, on
// failure or deletion, the body is emptied and m_recipe and the title stay as they were.
void RecipeDetailPage::rebuild() {
    Recipes::Recomputed loaded;
    bool deleted = false;
    // The header as stored now: a dialog, or another program, may have just changed it. Deleted
    // meanwhile (from the list beside it, by an undo, by another program), it is not written back,
    // which would make it anew: there is nothing to show.
    const bool ok = guarded(this, [&] {
        const std::optional<Name4> stored =
            m_recipe.id ? m_session.stores.recipes.loadRecipe(*m_recipe.id) : std::nullopt;
        // An absent result means deletion only if there was an id to look up. With id 7 and no
        // stored row the recomputing is skipped; with no id at all, m_recipe itself is recomputed.
        deleted = m_recipe.id && !stored;
        if (!deleted)
            loaded = Recipes::recompute(m_session.stores.recipes, stored.value_or(m_recipe));
    });
    if (!ok || deleted) {
        m_body->showNothing();
        return;
    }
    m_recipe = loaded.header;
    // Renamed elsewhere, it shows its name as stored.
    m_title->setText(m_recipe.name);
    // The accessible name was set from the opening header, so it has to follow a rename together
    // with the visible title.
    setAccessibleName(m_recipe.name);
    qCDebug(lcRecipe).noquote() << loaded.header.toString();
    m_body->showRecipe(m_recipe, loaded.ingredients);
}

// The header as stored now, into which one field is written: another program may have changed
// the others since the page read it.
std::optional<Name4> RecipeDetailPage::storedHeader() {
    // Without an id there is no stored row to look for, so the page's own header is used.
    if (!m_recipe.id)
        return m_recipe;
    const std::optional<Name4> stored = m_session.stores.recipes.loadRecipe(*m_recipe.id);
    // Deleted while its dialog was open (from the list beside it, by an undo, by another
    // program): writing the header would make an empty recipe anew.
    if (!stored)
        showStatusMessage(this, QStringLiteral("Рецепт удалён: изменение не сохранено."));
    return stored;
}

void RecipeDetailPage::saveCookedWeight(double weight) {
    // An empty result skips the save and leaves m_recipe alone. Otherwise the header returned by
    // the session replaces it, so the next dialog starts from the saved values.
    if (const std::optional<Name4> stored = storedHeader())
        m_recipe = m_session.setCookedWeight(*stored, weight);
}

void RecipeDetailPage::saveDescription(const QString& description) {
    if (const std::optional<Name4> stored = storedHeader())
        m_recipe = m_session.setDescription(*stored, description);
}

// The back button and Escape both end here.
void RecipeDetailPage::back() {
    close();
}

QMenu* RecipeDetailPage::openMenu() {
    return m_menuButton->openMenu();
}

void RecipeDetailPage::buildMenu(QMenu* menu) {
    RecipeDetailMenu::build(menu, m_session, *this);
}

// Leaves m_title untouched: the new name reaches the title with the next rebuild().
void RecipeDetailPage::rename() {
    NameDialog::ask(this, QStringLiteral("Изменить название рецепта:\n") + m_recipe.name,
                    QStringLiteral("Новое название рецепта:"), m_recipe.name,
                    RecipeNameSaves::rename(m_session, m_recipe.id.value_or(0)));
}

// findInPage() leads here too, so finding and adding an ingredient are the same action on this
// page.
bool RecipeDetailPage::addToPage() {
    return m_body->addToSlotInUse();
}

// Returns true even for a recipe without ingredients, where the export ends in a message.
bool RecipeDetailPage::exportPage() {
    RecipeDetailMenu::exportRecipe(m_session, *this);
    return true;
}

bool RecipeDetailPage::renameInPage() {
    rename();
    return true;
}
