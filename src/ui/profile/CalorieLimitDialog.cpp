/*
 * Edits the daily calorie limit, either typed or calculated, on a copy held in m_limit and
 * m_autoOn. The constructor fills both from the profile; after that typing updates m_limit, and
 * the check box goes through setAuto() to showLimit(), which brings the number, the lock on the
 * field and the save button in line with the mode. The profile itself changes only when save()
 * hands both values to editAndClose().
 */
#include "CalorieLimitDialog.h"

#include "core/app/InputRules.h"
#include "core/profile/CalorieLimit.h"
#include "ui/kit/RuleLineEdit.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

CalorieLimitDialog::CalorieLimitDialog(QWidget* context, AppSession& session)
    : ProfileFieldDialog(context, session, QStringLiteral("Лимит калорий")) {
    setObjectName(QStringLiteral("calorieLimitDialog"));
    const Profile& profile = activeProfile();
    m_limit = profile.limitCalo;
    // Only a stored 1 means automatic; any other code opens as a hand-set limit.
    m_autoOn = profile.autoCalo == 1;

    m_auto = new QCheckBox(QStringLiteral("Задать расчетное значение."), card());
    m_auto->setObjectName(QStringLiteral("autoLimitBox"));
    m_auto->setAccessibleName(m_auto->text());
    styleChoice(m_auto);
    // Set before toggled is connected, so the starting state does not run setAuto() while the
    // field is still missing.
    m_auto->setChecked(m_autoOn);
    contentLayout()->addWidget(m_auto);
    contentLayout()->addSpacing(12);

    m_edit = new RuleLineEdit(InputRules::calorieLimitField(), card());
    m_edit->setObjectName(QStringLiteral("limitField"));
    m_edit->setAccessibleName(QStringLiteral("Лимит калорий, Ккал"));
    m_edit->setFixedWidth(120);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setFont(Theme::font(22));
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);
    // The locked field looks locked: no frame colour, dim text.
    m_edit->setStyleSheet(
        Theme::lineEditStyle() +
        QStringLiteral("QLineEdit[readOnly=\"true\"] { color: %1; background: %2;"
                       " border-color: %3; }")
            .arg(Theme::secondaryText.name(), Theme::fieldBackground.name(), Theme::darkDivider.name()));
    auto* unit = new QLabel(QStringLiteral("Ккал"), card());
    unit->setFont(Theme::font(18));
    unit->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::textDim.name()));
    unit->setMinimumWidth(48);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addStretch(1);
    // An empty space as wide as the unit and its gap, 48 + 10 = 58 pixels, keeps the field in the
    // middle of the row.
    row->addSpacing(unit->minimumWidth() + row->spacing());
    row->addWidget(m_edit);
    row->addWidget(unit);
    row->addStretch(1);
    contentLayout()->addLayout(row);
    contentLayout()->addSpacing(8);

    connect(m_auto, &QCheckBox::toggled, this, &CalorieLimitDialog::setAuto);
    connect(m_edit, &RuleLineEdit::ruledTextChanged, this, [this](const QString& text) {
        m_limit = InputRules::wholeNumberOrZero(text);
        // A limit of 1 leaves saving disabled, 2 enables it. showLimit() applies the same bound,
        // so change both together.
        saveButton()->setEnabled(m_limit >= 2);
    });
    showLimit();
}

CalorieLimitDialog* CalorieLimitDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new CalorieLimitDialog(context, session);
    // While the limit is calculated the field is read-only, so the keyboard starts on the check
    // box. The cast gives both branches one pointer type.
    dialog->openWithFocus(dialog->m_autoOn ? static_cast<QWidget*>(dialog->m_auto) : dialog->m_edit);
    if (!dialog->m_autoOn)
        dialog->m_edit->selectAll();
    return dialog;
}

void CalorieLimitDialog::setAuto(bool on) {
    // Cleared: the limit shown so far stays, now as the hand-set one.
    m_autoOn = on;
    // Reads m_autoOn, so the flag has to be set first; it also unlocks the field before the focus
    // moves there.
    showLimit();
    if (!on)
        m_edit->setFocus();
}

void CalorieLimitDialog::showLimit() {
    // Automatic mode overwrites a typed number. Unticking skips this step, so a calculated 2100
    // stays in the field as the starting point for typing.
    if (m_autoOn)
        m_limit = CalorieLimit::calculatedLimit(activeProfile());
    m_edit->setReadOnly(m_autoOn);
    m_edit->setFocusPolicy(m_autoOn ? Qt::NoFocus : Qt::StrongFocus);
    // The style depends on the read-only property: make it look again.
    m_edit->style()->unpolish(m_edit);
    m_edit->style()->polish(m_edit);
    m_edit->setInitialText(QString::number(m_limit));
    saveButton()->setEnabled(m_limit >= 2);
}

void CalorieLimitDialog::save() {
    const std::int64_t limit = m_limit;
    const std::int64_t automatic = m_autoOn ? 1 : 0;
    editAndClose([limit, automatic](Profile& changed) {
        changed.limitCalo = limit;
        changed.autoCalo = automatic;
    });
}
