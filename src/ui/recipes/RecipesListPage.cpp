#include "RecipesListPage.h"

#include "RecipeDetailPage.h"
#include "RecipesMenus.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/AppBar.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Icons.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/MenuButton.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/SelectionCheckBox.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int recipeRowLeft = 10;
constexpr int endWidth = 34; // the item menu button or the checkbox at the right of a row

QColor dimmedRow(QColor color) {
    color.setAlphaF(0.7f);
    return color;
}

// "Б: г.", "Ж: г.", "У: г." in full view and "Ккал": the entry lists' header without the weight.
QWidget* columnHeader(bool fullView, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("columnHeader"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(recipeRowLeft, 2, ListMetrics::rightPadding + endWidth, 2);
    layout->setSpacing(0);
    if (fullView) {
        layout->addWidget(SummaryRows::cell(QStringLiteral("Б: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::protein), row));
        layout->addWidget(SummaryRows::cell(QStringLiteral("Ж: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::fat), row));
        layout->addWidget(SummaryRows::cell(QStringLiteral("У: г."), ListMetrics::nutrient, 13,
                                            dimmedRow(Theme::carb), row));
    }
    layout->addStretch(1);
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

RecipesListPage::RecipesListPage(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("recipesTab"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new AppBar(session, Icons::Recipes, Theme::lightBlue, QStringLiteral("Рецепты"), this);
    m_appBar->setMenuBuilder([this](QMenu* menu) { buildTabMenu(menu); });
    layout->addWidget(m_appBar);
    layout->addWidget(Divider::make(this));
    layout->addWidget(note(QStringLiteral("Б Ж У К  приводятся для 100 граммов продукта."), this));
    layout->addWidget(Divider::make(this));
    m_headerSlot = new QVBoxLayout;
    m_headerSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_headerSlot);
    layout->addWidget(Divider::make(this));

    m_list = new QScrollArea(this);
    m_list->setObjectName(QStringLiteral("recipesList"));
    m_list->setAccessibleName(QStringLiteral("Рецепты"));
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::styleScrollBar(m_list->verticalScrollBar());
    layout->addWidget(m_list, 1);

    auto* refresh = new RefreshWhenShown(this, [this] { rebuild(); });
    connect(&session.changes, &DatabaseChanges::recipesChanged, refresh, &RefreshWhenShown::markChanged);
    connect(&session.state, &AppState::viewChanged, refresh, &RefreshWhenShown::markChanged);
    refresh->markChanged();
}

void RecipesListPage::rebuild() {
    AppState& state = m_session.state;
    LayoutCleaner::clear(m_headerSlot);
    m_headerSlot->addWidget(columnHeader(state.fullView(), this));
    QList<Name4> rows;
    const bool loaded = guarded(this, [&] { rows = m_session.stores.recipes.loadRecipes(); });
    state.recipesList.load(loaded ? rows : QList<Name4>());
    showRows(loaded);
}

void RecipesListPage::showRows(bool loaded) {
    const int offset = m_list->verticalScrollBar()->value();
    LayoutCleaner::discard(m_list->takeWidget());
    auto* content = new QWidget;
    content->setObjectName(loaded ? QStringLiteral("recipeRows") : QStringLiteral("recipesNotLoaded"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const RecipesList& list = m_session.state.recipesList;
    for (int i = 0; i < list.rows.size(); ++i) {
        column->addWidget(buildRow(i));
        column->addWidget(Divider::make(content, 1));
    }
    column->addStretch(1);
    m_list->setWidget(content);
    content->layout()->activate();
    m_list->verticalScrollBar()->setValue(offset);
}

QWidget* RecipesListPage::buildRow(int index) {
    const AppState& state = m_session.state;
    const Name4& recipe = state.recipesList.rows.at(index);
    const bool selecting = state.recipesList.selectionMode;

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("recipeRow%1").arg(index));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, ListMetrics::rightPadding, 0);
    layout->setSpacing(0);

    auto* body = new Tappable(row);
    body->setObjectName(QStringLiteral("recipeBody"));
    body->setAccessibleName(recipe.name + QStringLiteral(", ") + NutritionFormat::kcal(recipe.calo) +
                            QStringLiteral(" ккал в 100 г"));
    auto* bodyLayout = new QHBoxLayout(body);
    bodyLayout->setContentsMargins(recipeRowLeft, 8, 0, 8);
    bodyLayout->setSpacing(0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = SummaryRows::text(recipe.name, 16, Theme::lightGrey, body);
    name->setObjectName(QStringLiteral("recipeName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    texts->addWidget(name);
    if (state.fullView()) {
        auto* values = new QHBoxLayout;
        values->setSpacing(0);
        SummaryRows::addValues(values, recipe.prote, recipe.fat, recipe.carb, 14, body);
        values->addStretch(1);
        texts->addLayout(values);
    }
    bodyLayout->addLayout(texts, 1);
    QLabel* kcal = SummaryRows::cell(NutritionFormat::kcal(recipe.calo), ListMetrics::kcal + 10, 14,
                                     Theme::textDim, body, Qt::AlignRight | Qt::AlignVCenter);
    kcal->setObjectName(QStringLiteral("recipeKcal"));
    bodyLayout->addWidget(kcal);
    layout->addWidget(body, 1);
    connect(body, &Tappable::tapped, this, [this, index] { tapRow(index); });

    if (selecting) {
        auto* box = new SelectionCheckBox(row);
        box->setObjectName(QStringLiteral("recipeCheck"));
        box->setAccessibleName(QStringLiteral("Выбрать ") + recipe.name);
        box->setChecked(state.recipesList.flags.value(index));
        connect(box, &QCheckBox::toggled, this, [this, index](bool on) { setRowFlag(index, on); });
        layout->addWidget(box);
    } else {
        // A menu button holds its open menu for screen readers.
        auto* menuButton = new MenuButton(row);
        menuButton->setObjectName(QStringLiteral("recipeMenuButton"));
        menuButton->setMenuName(QStringLiteral("recipeItemMenu"));
        menuButton->setBuilder([this, index](QMenu* menu) { buildItemMenu(menu, index); });
        menuButton->setAutoRaise(true);
        menuButton->setCursor(Qt::PointingHandCursor);
        menuButton->setIcon(Icons::icon(Icons::Menu, Theme::lightGrey, 22));
        menuButton->setIconSize(QSize(22, 22));
        menuButton->setFixedWidth(endWidth);
        menuButton->setAccessibleName(QStringLiteral("Меню: ") + recipe.name);
        menuButton->setToolTip(QStringLiteral("Меню рецепта"));
        layout->addWidget(menuButton);
    }
    return row;
}

void RecipesListPage::tapRow(int index) {
    AppState& state = m_session.state;
    RecipesList& list = state.recipesList;
    if (index < 0 || index >= list.rows.size())
        return;
    if (list.selectionMode) {
        list.toggleFlag(index);
        showRows(true);
        return;
    }
    state.setEntrySelectMode(false);
    list.choose(index);
    const Name4& recipe = list.rows.at(index);
    state.currentRecipeId = recipe.id.value_or(0);
    state.recipeTitle = recipe.name;
    state.currentRecipe = recipe;
    RecipeDetailPage::open(this, m_session);
}

void RecipesListPage::setRowFlag(int index, bool flagged) {
    m_session.state.recipesList.setFlag(index, flagged);
    showRows(true);
}

QMenu* RecipesListPage::openItemMenu(int index) {
    QWidget* row = m_list->widget()->findChild<QWidget*>(QStringLiteral("recipeRow%1").arg(index));
    if (auto* button = row ? row->findChild<MenuButton*>(QStringLiteral("recipeMenuButton")) : nullptr)
        return button->openMenu();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("recipeItemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::styleMenu(menu);
    buildItemMenu(menu, index);
    const QPoint at = row ? row->mapToGlobal(QPoint(row->width(), row->height())) : QCursor::pos();
    menu->popup(QPoint(at.x() - menu->sizeHint().width(), at.y()));
    return menu;
}

void RecipesListPage::buildItemMenu(QMenu* menu, int index) {
    RecipesMenus::buildItemMenu(menu, m_session, this, index);
}

void RecipesListPage::buildTabMenu(QMenu* menu) {
    RecipesMenus::buildTabMenu(menu, m_session, this);
}
