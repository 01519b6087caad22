/*
 * Edits age, height or weight as text in a single field, with the Field value choosing title,
 * input rules, unit and bounds. The constructor shows the stored number, and follow() then judges
 * each accepted text to switch the save button and, for age, the word beside the number. No parsed
 * value is kept: save() reads the text again with the same parsers that follow() uses.
 */
#include "ProfileNumberDialog.h"

#include "core/app/InputRules.h"
#include "core/app/Numbers.h"
#include "core/profile/AgeWord.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Weight leaves the switch and is answered by the last return, so every path gives a title;
// rulesOf() is built the same way.
QString titleOf(ProfileNumberDialog::Field field) {
    switch (field) {
    case ProfileNumberDialog::Field::Age:
        return QStringLiteral("Возраст");
    case ProfileNumberDialog::Field::Height:
        return QStringLiteral("Рост");
    case ProfileNumberDialog::Field::Weight:
        break;
    }
    return QStringLiteral("Вес");
}

InputChain rulesOf(ProfileNumberDialog::Field field) {
    switch (field) {
    case ProfileNumberDialog::Field::Age:
        return InputRules::profileAgeField();
    case ProfileNumberDialog::Field::Height:
        return InputRules::profileHeightField();
    case ProfileNumberDialog::Field::Weight:
        break;
    }
    return InputRules::profileWeightField();
}

} // namespace

ProfileNumberDialog::ProfileNumberDialog(QWidget* context, AppSession& session, Field field)
    : ProfileFieldDialog(context, session, titleOf(field)), m_field(field) {
    setObjectName(QStringLiteral("profileNumberDialog"));
    const Profile& profile = activeProfile();

    m_edit = new RuleLineEdit(rulesOf(field), card());
    m_edit->setObjectName(QStringLiteral("valueField"));
    m_edit->setAccessibleName(titleOf(field) + (field == Field::Age      ? QStringLiteral(", лет")
                                                : field == Field::Height ? QStringLiteral(", см")
                                                                         : QStringLiteral(", кг")));
    m_edit->setFixedWidth(120);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(Theme::font(22));
    // These hints only suggest a keyboard layout; what may be typed is decided by the rules given
    // to the field above. Weight needs the decimal separator, the other two only digits.
    m_edit->setInputMethodHints(field == Field::Weight ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    switch (field) {
    case Field::Age:
        m_edit->setInitialText(QString::number(profile.age));
        break;
    case Field::Height:
        m_edit->setInitialText(QString::number(profile.height));
        break;
    case Field::Weight:
        m_edit->setInitialText(Numbers::fixed(profile.weight, 1));
        break;
    }

    m_unit = new QLabel(card());
    m_unit->setObjectName(QStringLiteral("unitLabel"));
    m_unit->setFont(Theme::font(18));
    m_unit->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    // The word for the age changes while typing. Words that fit into 48 pixels leave the field
    // where it is.
    m_unit->setMinimumWidth(48);
    // Age gets no text here, since follow() sets its word from the number.
    if (field == Field::Height)
        m_unit->setText(QStringLiteral("см"));
    else if (field == Field::Weight)
        m_unit->setText(QStringLiteral("кг"));

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    // Balances the unit so the field stands in the middle.
    row->addSpacing(m_unit->minimumWidth() + row->spacing());
    row->addWidget(m_edit);
    row->addWidget(m_unit);
    row->addStretch(1);
    contentLayout()->addSpacing(8);
    contentLayout()->addLayout(row);
    contentLayout()->addSpacing(8);

    connect(m_edit, &RuleLineEdit::ruledTextChanged, this, &ProfileNumberDialog::follow);
    // Called once by hand, so the age word and the save button fit the stored value before the
    // first edit.
    follow(m_edit->text());
}

ProfileNumberDialog* ProfileNumberDialog::open(QWidget* context, AppSession& session, Field field) {
    auto* dialog = new ProfileNumberDialog(context, session, field);
    dialog->openWithFocus(dialog->m_edit);
    // With the old number selected, the first key typed replaces it.
    dialog->m_edit->selectAll();
    return dialog;
}

void ProfileNumberDialog::follow(const QString& text) {
    bool valid = false;
    if (m_field == Field::Weight) {
        // The weight bound is strict and allows fractions: 1 is refused, 1.5 accepted. Age and
        // height are whole numbers from 2 up.
        valid = InputRules::numberOrZero(text) > 1;
    } else {
        const std::int64_t value = InputRules::wholeNumberOrZero(text);
        valid = value >= 2;
        if (m_field == Field::Age)
            m_unit->setText(ageWord(value));
    }
    saveButton()->setEnabled(valid);
}

void ProfileNumberDialog::save() {
    const QString text = m_edit->text();
    const Field field = m_field;
    // `text` is captured by reference, so the change has to run before save() returns. Only the
    // member for this field is assigned.
    editAndClose([&text, field](Profile& changed) {
        switch (field) {
        case Field::Age:
            changed.age = InputRules::wholeNumberOrZero(text);
            break;
        case Field::Height:
            changed.height = InputRules::wholeNumberOrZero(text);
            break;
        case Field::Weight:
            changed.weight = InputRules::numberOrZero(text);
            break;
        }
    });
}
