/*
 * Asks a yes/no question on a modal card and reports the choice through a callback. The buttons, a
 * tap outside and Escape all end in answer(), which empties m_answered before closing, so a second
 * call finds nothing to report.
 */
#include "QuestionDialog.h"

#include "DialogButtons.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QuestionDialog::QuestionDialog(QWidget* context, const QString& title, const QString& message,
                               std::function<void(bool)> answered)
    : ModalOverlay(context, 350), m_answered(std::move(answered)) {
    setObjectName(QStringLiteral("questionDialog"));
    setAccessibleName(title);
    // A title of fewer than two characters gets no header, and so no close button; "no" can still
    // be given by its button, Escape or a tap outside.
    if (title.size() >= 2) {
        QToolButton* closeButton = addHeader(title, 20, 40);
        connect(closeButton, &QToolButton::clicked, this, [this] { answer(false); });
        addDivider();
    }
    cardLayout()->addSpacing(10);
    addMessage(message, 16, QMargins(16, 6, 16, 0));
    cardLayout()->addSpacing(25);
    const auto [no, yes] = addNoYesRow(60);
    connect(no, &QPushButton::clicked, this, [this] { answer(false); });
    connect(yes, &QPushButton::clicked, this, [this] { answer(true); });
    // What is asked cannot be undone: an Enter pressed as the dialog opens changes nothing.
    no->setDefault(true);
}

QuestionDialog* QuestionDialog::ask(QWidget* context, const QString& title, const QString& message,
                                    std::function<void(bool)> answered) {
    auto* dialog = new QuestionDialog(context, title, message, std::move(answered));
    dialog->open();
    return dialog;
}

void QuestionDialog::answer(bool yes) {
    // The callback moves to a local, so it can run after close() without touching the dialog's
    // members. A moved-from std::function has no specified content, hence the explicit null.
    auto answered = std::move(m_answered);
    m_answered = nullptr;
    close();
    if (answered)
        answered(yes);
}
