/*
 * Lays out a recipe's page around its ingredient list. showRecipe stores the header and passes the
 * ingredients to the base class, and two hooks add the rest: addTotals puts the balance line in,
 * and addBelow adds the values per 100 g, the cooked weight and the description. The balance is
 * worked out from the ingredients in the model, while everything in addBelow comes from the stored
 * header.
 */
#include "RecipeDetailBody.h"

#include "core/nutrition/NutritionFormat.h"
#include "ui/catalogue/EntryListActions.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/nutrition/ListMetrics.h"
#include "ui/nutrition/SummaryRows.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The kcal column of the summary rows ends where the rows' delete mark begins.
constexpr int kcalInset = ListMetrics::rightPadding + ListMetrics::markGap + ListMetrics::mark;
constexpr int blockMargin = 16;

// Makes the flat pencil button used for both the weight and the description. It has no text, so
// the accessible name is also its tooltip; the first argument is just the object name.
QToolButton* editButton(const QString& name, const QString& accessibleName, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(Icons::icon(Icons::Edit, Theme::lightBlue, 22));
    button->setIconSize(QSize(22, 22));
    button->setAccessibleName(accessibleName);
    button->setToolTip(accessibleName);
    return button;
}

} // namespace

RecipeDetailBody::RecipeDetailBody(AppSession& session, std::int64_t recipeId, QWidget* parent)
    : EntryListBody(session, ListMode::Recipe, parent), m_recipeId(recipeId) {
    setObjectName(QStringLiteral("recipeBody"));
    setContentNames(QStringLiteral("recipeContent"), QStringLiteral("recipeNotLoaded"));
    EntryListActions::attach(this, session);
}

void RecipeDetailBody::showRecipe(const Name4& recipe, const QList<Eat>& ingredients) {
    // Set before showEntries, because addBelow reads m_recipe and would otherwise show the
    // previous recipe's values under the new ingredients.
    m_recipe = recipe;
    showEntries(ingredients);
}

void RecipeDetailBody::addTotals(QVBoxLayout* column, QWidget* content, bool hasEntries) {
    // The balance line belongs to the full view only, and without ingredients there are no totals
    // to take it from.
    if (!m_session.state.fullView() || !hasEntries)
        return;
    auto* balance = new QLabel(QStringLiteral("Баланс БЖУ в %: ") +
                                   NutritionFormat::balance(model().protein(), model().fat(), model().carb()),
                               content);
    balance->setObjectName(QStringLiteral("balanceLine"));
    balance->setFont(Theme::font(14));
    balance->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    balance->setContentsMargins(10, 6, 10, 0);
    column->addWidget(balance);
}

// The unnamed last argument is not used, so a recipe without ingredients still shows its values,
// weight and description with their edit buttons.
void RecipeDetailBody::addBelow(QVBoxLayout* column, QWidget* content, bool) {
    const AppState& state = m_session.state;
    const Name4& recipe = m_recipe;
    column->addWidget(Divider::make(content));

    auto* per100 = new QWidget(content);
    per100->setObjectName(QStringLiteral("per100Line"));
    auto* per100Column = new QVBoxLayout(per100);
    per100Column->setContentsMargins(10, 4, kcalInset, 4);
    per100Column->setSpacing(2);
    per100Column->addWidget(SummaryRows::text(QStringLiteral("в 100г. блюда"), 12, Theme::textDim, per100));
    auto* values = new QHBoxLayout;
    values->setSpacing(0);
    // The column's left margin already gives 10 pixels, so they are taken off the gap here. With a
    // leftGap of 16, the margin of 10 and the remaining 6 add up to 16 again, and the values start
    // right after the weight column.
    values->addSpacing(ListMetrics::leftGap - 10 + ListMetrics::weight);
    // Outside the full view protein, fat and carbohydrates are left out, and the stretch below
    // keeps the kcal at the right edge either way.
    if (state.fullView())
        SummaryRows::addValues(values, recipe.prote, recipe.fat, recipe.carb, 14, per100);
    values->addStretch(1);
    QLabel* kcal = SummaryRows::cell(NutritionFormat::kcal(recipe.calo), ListMetrics::kcal, 14,
                                     Theme::lightGrey, per100, Qt::AlignRight | Qt::AlignVCenter);
    kcal->setObjectName(QStringLiteral("per100Kcal"));
    values->addWidget(kcal);
    per100Column->addLayout(values);
    column->addWidget(per100);

    auto* block = new QWidget(content);
    block->setObjectName(QStringLiteral("recipeFacts"));
    auto* facts = new QVBoxLayout(block);
    facts->setContentsMargins(blockMargin, 0, blockMargin, 0);
    facts->setSpacing(4);
    facts->addWidget(Divider::make(block));

    auto* weightRow = new QHBoxLayout;
    QLabel* weight =
        SummaryRows::text(QStringLiteral("Вес  готового продукта в граммах :") + QStringLiteral("   ") +
                              NutritionFormat::weight(recipe.weight) + QStringLiteral("   "),
                          15, Theme::lightGrey, block);
    weight->setObjectName(QStringLiteral("cookedWeightLine"));
    weight->setWordWrap(true);
    weightRow->addWidget(weight, 1);
    QToolButton* editWeight = editButton(QStringLiteral("editCookedWeight"),
                                         QStringLiteral("Изменить вес готового продукта"), block);
    // The label above is a fixed text made from m_recipe, so an edited weight appears here only
    // after showRecipe brings in the new header.
    connect(editWeight, &QToolButton::clicked, this, &RecipeDetailBody::editCookedWeight);
    weightRow->addWidget(editWeight);
    facts->addLayout(weightRow);
    facts->addWidget(Divider::make(block));

    auto* descRow = new QHBoxLayout;
    descRow->addWidget(SummaryRows::text(QStringLiteral("Приготовление :"), 15, Theme::lightGrey, block), 1);
    QToolButton* editDesc = editButton(QStringLiteral("editDescription"),
                                       QStringLiteral("Изменить описание приготовления"), block);
    connect(editDesc, &QToolButton::clicked, this, &RecipeDetailBody::editDescription);
    descRow->addWidget(editDesc);
    facts->addLayout(descRow);
    QLabel* desc = SummaryRows::text(recipe.desc, 14, Theme::text, block);
    desc->setObjectName(QStringLiteral("descriptionText"));
    desc->setWordWrap(true);
    // The description is free text typed by the user. Left to detect the format itself, QLabel
    // could take something like "<b>" as markup and not show it as written.
    desc->setTextFormat(Qt::PlainText);
    // Lets the user select the text with the mouse and copy it without opening the edit dialog.
    desc->setTextInteractionFlags(Qt::TextSelectableByMouse);
    facts->addWidget(desc);
    column->addWidget(block);
}
