#include "ConfirmDialog.h"

#include "DialogButtons.h"
#include "Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& message, std::function<void()> action,
                             const QString& title, int messagePixelSize)
    : ModalOverlay(context, 350), m_action(std::move(action)) {
    setObjectName(QStringLiteral("confirmDialog"));
    setAccessibleName(title);
    if (title.size() >= 2) {
        QToolButton* closeButton = addHeader(title, 20, 40);
        connect(closeButton, &QToolButton::clicked, this, &ModalOverlay::close);
    } else {
        cardLayout()->addSpacing(12);
    }
    addDivider();

    addMessage(message, messagePixelSize, QMargins(16, 16, 16, 0));
    cardLayout()->addSpacing(35);
    const auto [no, yes] = addNoYesRow(20);

    connect(no, &QPushButton::clicked, this, &ModalOverlay::close);
    connect(yes, &QPushButton::clicked, this, [this] {
        // The dialog is gone before the action runs; the action's own refresh shows its result.
        auto confirmed = std::move(m_action);
        close();
        if (confirmed)
            confirmed();
    });
    // What is asked is to be read first: an Enter pressed as the dialog opens changes nothing.
    no->setDefault(true);
}

ConfirmDialog* ConfirmDialog::confirm(QWidget* context, const QString& message, std::function<void()> action,
                                      const QString& title, int messagePixelSize) {
    auto* dialog = new ConfirmDialog(context, message, std::move(action), title, messagePixelSize);
    dialog->open();
    return dialog;
}
