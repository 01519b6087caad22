/*
 * Supplies the shared frame and the store step for dialogs that edit one part of the profile. A
 * subclass fills contentLayout(), keeps the save button enabled only for input it accepts, and
 * passes its change from save() to editAndClose(). That method applies it through the session and
 * closes the dialog on success.
 */
#include "ProfileFieldDialog.h"

#include "core/profile/ProfileUpdate.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/Guarded.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ProfileFieldDialog::ProfileFieldDialog(QWidget* context, AppSession& session, const QString& title,
                                       int cardWidth)
    : ModalOverlay(context, cardWidth), m_session(session) {
    setAccessibleName(title);
    auto* close = addHeader(title, 20, 52);
    connect(close, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_content = new QVBoxLayout;
    m_content->setContentsMargins(20, 16, 20, 20);
    m_content->setSpacing(8);
    cardLayout()->addLayout(m_content);

    m_save = DialogButtons::saveButton(QStringLiteral("Сохранить"), card());
    cardLayout()->addWidget(m_save, 0, Qt::AlignHCenter);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] {
        // Subclasses express whether the input is valid through the enabled state, so a click
        // leads to save() only while it is accepted.
        if (m_save->isEnabled())
            save();
    });
}

const Profile& ProfileFieldDialog::activeProfile() const {
    return m_session.profile.get();
}

void ProfileFieldDialog::editAndClose(const std::function<void(Profile&)>& change) {
    // On failure guarded() returns false: no saved() is sent and the dialog keeps the input for
    // another try.
    if (!guarded(this, [&] { m_session.editProfile(change); }))
        return;
    Q_EMIT saved();
    // Comes last, so saved() is emitted before the dialog starts to close.
    close();
}

void ProfileFieldDialog::styleChoice(QAbstractButton* choice) {
    // The style draws the dot and the tick in the Text colour of the palette.
    QPalette palette = choice->palette();
    palette.setColor(QPalette::Text, Theme::lightBlue);
    palette.setColor(QPalette::Base, Theme::surfaceRaised);
    choice->setPalette(palette);
    choice->setFont(Theme::font(16));
    choice->setCursor(Qt::PointingHandCursor);
    choice->setMinimumHeight(40);
    choice->setStyleSheet(
        QStringLiteral("QRadioButton, QCheckBox { spacing: 14px; padding-left: 6px; border-radius: 6px; }"
                       "QRadioButton:hover, QCheckBox:hover { background: %1; }"
                       "QRadioButton::indicator, QCheckBox::indicator { width: 20px; height: 20px; }")
            .arg(Theme::hover.name()));
}

// Focus is set after opening, so the requested widget has the last word. With null the focus stays
// as open() left it.
void ProfileFieldDialog::openWithFocus(QWidget* focus) {
    ModalOverlay::open();
    if (focus)
        focus->setFocus(Qt::PopupFocusReason);
}
