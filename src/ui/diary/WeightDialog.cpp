/*
 * Lets the user enter the body weight for the shown day and stores it through the session. The
 * field starts from the stored weight, and its rule-checked text switches the save button on or
 * off. Saving closes the dialog only when the write succeeded; nothing here refreshes other
 * widgets.
 */
#include "WeightDialog.h"

#include "core/app/DayArithmetic.h"
#include "core/app/InputRules.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWeight, "pelmora.weight")

WeightDialog::WeightDialog(QWidget* context, AppSession& session)
    : ModalOverlay(context, 400), m_session(session) {
    setObjectName(QStringLiteral("weightDialog"));
    const QString title =
        QStringLiteral("Укажите ваш вес на ") + DayArithmetic::dayTitle(session.day.number());
    setAccessibleName(title);
    auto* close = addHeader(title, 16, 56);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    auto* label = new QLabel(QStringLiteral("Вес  кг."), card());
    label->setFont(Theme::font(20));
    label->setAlignment(Qt::AlignCenter);
    cardLayout()->addSpacing(16);
    cardLayout()->addWidget(label);

    m_field = new RuleLineEdit(InputRules::dayWeightField(), card());
    m_field->setObjectName(QStringLiteral("weightField"));
    m_field->setAccessibleName(QStringLiteral("Вес, кг"));
    m_field->setFixedWidth(150);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setFont(Theme::font(20));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    const double weight = session.day.notes().weight;
    // A weight of 0 means none entered and is shown as a plain "0". The text is set before the
    // signal is connected below, so filling the field does not run that handler.
    m_field->setInitialText(weight == 0 ? QStringLiteral("0") : NutritionFormat::bodyWeight(weight));
    cardLayout()->addSpacing(6);
    cardLayout()->addWidget(m_field, 0, Qt::AlignHCenter);
    cardLayout()->addSpacing(20);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    connect(m_field, &RuleLineEdit::ruledTextChanged, this, [this](const QString& text) {
        qCDebug(lcWeight) << text;
        // An empty field cannot be saved from the button; clearing a weight is done by entering 0.
        m_save->setEnabled(!text.isEmpty());
    });
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, &WeightDialog::save);
}

WeightDialog* WeightDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new WeightDialog(context, session);
    // Qualified because the static open declared in this class hides the inherited one. Focus and
    // selection follow the opening, so the first key typed replaces the old weight.
    dialog->ModalOverlay::open();
    dialog->m_field->setFocus();
    dialog->m_field->selectAll();
    return dialog;
}

// The text goes through numberOrZero, and a stored 0 is shown by WeightLine as "_". On a failed
// write the dialog stays open with the text kept for another try.
void WeightDialog::save() {
    const double weight = InputRules::numberOrZero(m_field->text());
    // The day's weight line follows the stored value on its own.
    if (!guarded(this, [&] { m_session.setWeight(weight); }))
        return;
    qCDebug(lcWeight) << "weight stored" << weight;
    close();
}
