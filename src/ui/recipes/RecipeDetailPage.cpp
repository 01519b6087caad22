#include "RecipeDetailPage.h"

#include "CookedWeightDialog.h"
#include "DescriptionDialog.h"
#include "RecipeDetailBody.h"
#include "RecipeDetailMenu.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/app/AppSession.h"
#include "ui/app/BufferCounter.h"
#include "ui/app/Divider.h"
#include "ui/app/Guarded.h"
#include "ui/app/Icons.h"
#include "ui/app/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcRecipe, "pelmora.recipe")

namespace {

QToolButton* barButton(char32_t icon, const QString& name, const QString& objectName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(icon, Theme::text, 28));
    button->setIconSize(QSize(28, 28));
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 4px; border-radius: 6px; }"
                                         "QToolButton:hover { background: %1; }")
                              .arg(Theme::hover.name()));
    return button;
}

} // namespace

RecipeDetailPage::RecipeDetailPage(QWidget* context, AppSession& session)
    : FullPageOverlay(context), m_session(session) {
    setObjectName(QStringLiteral("recipeDetail"));
    setAccessibleName(session.state.recipeTitle);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildHeader());
    layout->addWidget(Divider::make(this));
    m_body = new RecipeDetailBody(session, this);
    layout->addWidget(m_body, 1);
    connect(m_body, &RecipeDetailBody::editCookedWeight, this,
            [this] { CookedWeightDialog::open(this, m_session); });
    connect(m_body, &RecipeDetailBody::editDescription, this,
            [this] { DescriptionDialog::open(this, m_session); });
    m_session.state.refreshRecipeDetail = RefreshHook(this, &RecipeDetailPage::rebuild);
    rebuild();
}

RecipeDetailPage* RecipeDetailPage::open(QWidget* context, AppSession& session) {
    auto* page = new RecipeDetailPage(context, session);
    page->FullPageOverlay::open();
    return page;
}

QWidget* RecipeDetailPage::buildHeader() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("recipeTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("QWidget#recipeTitleBar { background: %1; }").arg(Theme::surface.name()));
    bar->setMinimumHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(6);

    QToolButton* backButton =
        barButton(Icons::ArrowLeft, QStringLiteral("Назад"), QStringLiteral("backButton"), bar);
    connect(backButton, &QToolButton::clicked, this, &RecipeDetailPage::back);
    row->addWidget(backButton);

    m_title = new QLabel(m_session.state.recipeTitle, bar);
    m_title->setObjectName(QStringLiteral("recipeTitle"));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Theme::font(16, QFont::Medium));
    row->addWidget(m_title, 1);

    m_counter = new BufferCounter(m_session, RefreshHook(this, &RecipeDetailPage::rebuild), false, bar);
    row->addWidget(m_counter);
    m_menuButton = barButton(Icons::Menu, QStringLiteral("Меню"), QStringLiteral("menuButton"), bar);
    connect(m_menuButton, &QToolButton::clicked, this, [this] { openMenu(); });
    row->addWidget(m_menuButton);
    return bar;
}

void RecipeDetailPage::rebuild() {
    AppState& state = m_session.state;
    m_counter->update();
    Recipes::Recomputed loaded;
    const bool ok =
        guarded(this, [&] { loaded = Recipes::recompute(m_session.stores.recipes, state.currentRecipe); });
    if (!ok) {
        m_body->showNothing();
        return;
    }
    state.currentRecipe = loaded.header;
    qCDebug(lcRecipe).noquote() << loaded.header.toString();
    m_body->showEntries(loaded.ingredients);
}

void RecipeDetailPage::updateCounter() {
    m_counter->update();
}

void RecipeDetailPage::back() {
    AppState::call(m_session.state.refreshRecipesList);
    close();
}

QMenu* RecipeDetailPage::openMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pageMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    buildMenu(menu);
    const QPoint below = m_menuButton->mapToGlobal(QPoint(m_menuButton->width(), m_menuButton->height()));
    menu->popup(QPoint(below.x() - menu->sizeHint().width(), below.y()));
    return menu;
}

void RecipeDetailPage::buildMenu(QMenu* menu) {
    RecipeDetailMenu::build(menu, m_session, *this);
}
