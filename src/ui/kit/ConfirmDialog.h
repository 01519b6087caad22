#pragma once

#include "ModalOverlay.h"

#include <functional>

// Asks before an action such as a deletion. "Да" closes the dialog and then runs the action;
// "Нет" and the close button only close it; a tap outside does nothing.
class ConfirmDialog final : public ModalOverlay {
    Q_OBJECT
public:
    ConfirmDialog(QWidget* context, const QString& message, std::function<void()> action,
                  const QString& title = QStringLiteral("Удаление"), int messagePixelSize = 16);

    // Builds and opens the dialog.
    static ConfirmDialog* confirm(QWidget* context, const QString& message, std::function<void()> action,
                                  const QString& title = QStringLiteral("Удаление"),
                                  int messagePixelSize = 16);

private:
    std::function<void()> m_action;
};
