/*
 * Offers the codes of one profile field as radio buttons and stores the one picked. The position
 * in the list from choices() is both the button id and the stored code, so the order of those
 * texts must match the codes. value() maps the field to its profile member for the constructor as
 * well as for save(), which writes through editAndClose().
 */
#include "ProfileChoiceDialog.h"

#include "core/profile/ProfileTexts.h"
#include "ui/state/AppSession.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

ProfileChoiceDialog::ProfileChoiceDialog(QWidget* context, AppSession& session, Field field)
    : ProfileFieldDialog(context, session, title(field)), m_field(field) {
    setObjectName(QStringLiteral("profileChoiceDialog"));
    m_group = new QButtonGroup(this);
    const QStringList texts = choices(field);
    // A copy, because value() hands out a reference that can be written through and so needs a
    // non-const profile.
    Profile current = activeProfile();
    // Any gender but 0 shows as a man; the other codes start at their own choice, if any.
    const std::int64_t stored =
        field == Field::Gender ? (current.gender != 0 ? 1 : 0) : value(current, field);
    contentLayout()->setSpacing(2);
    for (int i = 0; i < texts.size(); ++i) {
        auto* choice = new QRadioButton(texts[i], card());
        choice->setObjectName(QStringLiteral("choice%1").arg(i));
        choice->setAccessibleName(texts[i]);
        styleChoice(choice);
        // With three choices a stored code of 7 matches none of them, and no button is ticked.
        choice->setChecked(i == stored);
        m_group->addButton(choice, i);
        contentLayout()->addWidget(choice);
    }
}

ProfileChoiceDialog* ProfileChoiceDialog::open(QWidget* context, AppSession& session, Field field) {
    auto* dialog = new ProfileChoiceDialog(context, session, field);
    QAbstractButton* focus = dialog->m_group->checkedButton();
    // Without a ticked button the focus goes to the first choice, which does not tick it.
    dialog->openWithFocus(focus ? focus : dialog->m_group->button(0));
    return dialog;
}

// Gives the code of the ticked button, or -1 from QButtonGroup when there is none.
int ProfileChoiceDialog::chosen() const {
    return m_group->checkedId();
}

void ProfileChoiceDialog::save() {
    Profile shown = activeProfile();
    // A stored code outside the list has no choice ticked: nothing chosen, nothing to store.
    const int choice = chosen();
    // Compares with the code as stored, not as shown: a gender of 2 appears as choice 1, and
    // saving then writes 1.
    if (choice < 0 || choice == value(shown, m_field)) {
        close();
        return;
    }
    const Field field = m_field;
    editAndClose([choice, field](Profile& profile) { value(profile, field) = choice; });
}

QString ProfileChoiceDialog::title(Field field) {
    switch (field) {
    case Field::Gender:
        return QStringLiteral("Пол");
    case Field::Activity:
        return QStringLiteral("Активность");
    case Field::Goal:
        return QStringLiteral("Цель");
    }
    return {};
}

QStringList ProfileChoiceDialog::choices(Field field) {
    switch (field) {
    case Field::Gender:
        return ProfileTexts::genders();
    case Field::Activity:
        return ProfileTexts::activities();
    case Field::Goal:
        return ProfileTexts::goals();
    }
    return {};
}

// Returns a reference into the given profile, so the same lookup serves for reading and for
// assigning. It must not outlive that profile.
std::int64_t& ProfileChoiceDialog::value(Profile& profile, Field field) {
    switch (field) {
    case Field::Gender:
        return profile.gender;
    case Field::Activity:
        return profile.mobile;
    case Field::Goal:
        break;
    }
    return profile.dream;
}
