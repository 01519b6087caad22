#pragma once

#include "core/store/Profile.h"
#include "ui/kit/ModalOverlay.h"

#include <functional>

class AppSession;
class QAbstractButton;
class QPushButton;

// The frame of the dialogs that change one part of the profile: the title with a close button
// (closes without saving), a divider, the dialog's own content and "Сохранить" at the bottom.
// A tap outside does not dismiss it. A dialog edits its own copy of the value; saving stores it
// into the profile as stored and tells the profile screen through saved().
class ProfileFieldDialog : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int standardWidth = 340;

    QPushButton* saveButton() const { return m_save; }
    // What "Сохранить" does; a failed store leaves the dialog open.
    virtual void save() = 0;

Q_SIGNALS:
    // The profile was stored and activeProfile recomputed.
    void saved();

protected:
    ProfileFieldDialog(QWidget* context, AppSession& session, const QString& title,
                       int cardWidth = standardWidth);

    // The content goes here, between the divider and "Сохранить".
    QVBoxLayout* contentLayout() const { return m_content; }
    const Profile& activeProfile() const;
    // Stores the profile as `change` leaves the one stored now (another program may have written
    // other fields since the dialog opened); on success recomputes, emits saved() and closes.
    void editAndClose(const std::function<void(Profile&)>& change);
    // Radio choices and check boxes of the dialogs: a larger indicator in the accent colour.
    static void styleChoice(QAbstractButton* choice);
    // Opens the dialog and gives `focus` the keyboard focus.
    void openWithFocus(QWidget* focus);

    AppSession& m_session;

private:
    QVBoxLayout* m_content = nullptr;
    QPushButton* m_save = nullptr;
};
