/*
 * Asks for a recipe's cooked weight and hands it to a callback. The field's text is the only
 * state: value reads it as a whole number, and that number decides whether the button is enabled
 * and whether save goes ahead. The dialog closes after a successful save, and a throw from the
 * callback keeps it open with the text intact.
 */
#include "CookedWeightDialog.h"

#include "core/app/InputRules.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

CookedWeightDialog::CookedWeightDialog(QWidget* context, double weight, Save onSave)
    : ModalOverlay(context, 400), m_save(std::move(onSave)) {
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
    m_field->setInitialText(NutritionFormat::weight(weight));
    cardLayout()->addSpacing(6);
    cardLayout()->addWidget(m_field, 0, Qt::AlignHCenter);
    cardLayout()->addSpacing(20);

    m_saveButton = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    // Set by hand once, because the initial text was put in before textChanged was connected. A
    // starting weight of 5 leaves the button off, and 6 turns it on.
    m_saveButton->setEnabled(value() >= minimumWeight);
    cardLayout()->addWidget(m_saveButton, 0, Qt::AlignHCenter);
    connect(m_field, &QLineEdit::textChanged, this,
            [this] { m_saveButton->setEnabled(value() >= minimumWeight); });
    // Enter follows the button's state, so it does nothing while the weight is too small.
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_saveButton->isEnabled())
            save();
    });
    connect(m_saveButton, &QPushButton::clicked, this, &CookedWeightDialog::save);
}

CookedWeightDialog* CookedWeightDialog::open(QWidget* context, double weight, Save onSave) {
    auto* dialog = new CookedWeightDialog(context, weight, std::move(onSave));
    // Qualified because the static open of this class hides the inherited one.
    dialog->ModalOverlay::open();
    dialog->m_field->setFocus();
    dialog->m_field->selectAll();
    return dialog;
}

std::int64_t CookedWeightDialog::value() const {
    return InputRules::wholeNumberOrZero(m_field->text());
}

void CookedWeightDialog::save() {
    // Checked again because save is public and can be called without the button.
    if (value() < minimumWeight)
        return;
    const auto weight = static_cast<double>(value());
    // With no callback set, the dialog simply closes.
    if (m_save && !guarded(this, [&] { m_save(weight); }))
        return;
    close();
}
