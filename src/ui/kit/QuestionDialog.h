#pragma once

#include "ModalOverlay.h"

#include <functional>

// A yes/no question. The answer reaches the callback once: true for "Да"; "Нет", the close
// button, Escape and a tap outside all answer false.
class QuestionDialog final : public ModalOverlay {
    Q_OBJECT
public:
    QuestionDialog(QWidget* context, const QString& title, const QString& message,
                   std::function<void(bool)> answered);

    static QuestionDialog* ask(QWidget* context, const QString& title, const QString& message,
                               std::function<void(bool)> answered);

protected:
    void outsideTapped() override { answer(false); }
    void escapePressed() override { answer(false); }

private:
    void answer(bool yes);

    std::function<void(bool)> m_answered;
};
