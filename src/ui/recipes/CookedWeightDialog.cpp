/*
 * Asks for the weight of a cooked recipe in whole grams and recomputes the current recipe with it.
 * The field starts from currentRecipe, and the save button is enabled only while value() reaches
 * minimumWeight; Enter and the button both end in save(). The recomputed header replaces
 * currentRecipe, and the dialog closes only after that has worked.
 */
#include "CookedWeightDialog.h"

#include "core/app/InputRules.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/recipes/RecipeOperations.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

CookedWeightDialog::CookedWeightDialog(QWidget* context, AppSession& session)
    : ModalOverlay(context, 400), m_session(session) {
    setObjectName(QStringLiteral("cookedWeightDialog"));
    const QString title = QStringLiteral("Вес готового продукта");
    setAccessibleName(title);
    QToolButton* close = addHeader(title, 18, 50);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* label = new QLabel(QStringLiteral("Вес  г."), card());
    label->setFont(Theme::font(18));
    label->setAlignment(Qt::AlignCenter);
    cardLayout()->addSpacing(16);
    cardLayout()->addWidget(label);

    m_field = new RuleLineEdit(InputRules::cookedWeightField(), card());
    m_field->setObjectName(QStringLiteral("cookedWeightField"));
    m_field->setAccessibleName(QStringLiteral("Вес готового продукта, г"));
    m_field->setFixedWidth(200);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(Theme::font(20));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    // A weight with a fraction (a recipe made after Calorie Fit) starts rounded to whole grams.
    m_field->setInitialText(NutritionFormat::weight(session.state.currentRecipe.weight));
    cardLayout()->addSpacing(6);
    cardLayout()->addWidget(m_field, 0, Qt::AlignHCenter);
    cardLayout()->addSpacing(20);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    // The text was set before textChanged is connected, so the button's first state has to be
    // worked out here.
    m_save->setEnabled(value() >= minimumWeight);
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    connect(m_field, &QLineEdit::textChanged, this, [this] { m_save->setEnabled(value() >= minimumWeight); });
    // Enter in the field doesn't pass through the button, so it checks the button's state itself.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_save->isEnabled())
            save();
    });
    connect(m_save, &QPushButton::clicked, this, &CookedWeightDialog::save);
}

CookedWeightDialog* CookedWeightDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new CookedWeightDialog(context, session);
    // The base class is named because the static open() here hides the inherited one. Focus and
    // selection follow, so the first digit typed replaces the old weight.
    dialog->ModalOverlay::open();
    dialog->m_field->setFocus();
    dialog->m_field->selectAll();
    return dialog;
}

std::int64_t CookedWeightDialog::value() const {
    // Text that isn't a whole number counts as 0.
    return InputRules::wholeNumberOrZero(m_field->text());
}

void CookedWeightDialog::save() {
    // save() checks the limit itself, so it holds however the call came about.
    if (value() < minimumWeight)
        return;
    AppState& state = m_session.state;
    // The new weight goes into a copy. If recompute() fails, the assignment to currentRecipe isn't
    // reached, so the old recipe stays and the dialog remains open for another try.
    Name4 changed = state.currentRecipe;
    changed.weight = static_cast<double>(value());
    if (!guarded(this,
                 [&] { state.currentRecipe = Recipes::recompute(m_session.stores.recipes, changed).header; }))
        return;
    close();
}
