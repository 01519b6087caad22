#pragma once

#include "ui/kit/ModalOverlay.h"

class AppSession;
class QPlainTextEdit;
class QPushButton;

// "Приготовление / Описание": the free text of the open recipe, line breaks kept. "Сохранить"
// stores the header with the new text; the close button discards the edit.
class DescriptionDialog final : public ModalOverlay {
    Q_OBJECT
public:
    DescriptionDialog(QWidget* context, AppSession& session);
    static DescriptionDialog* open(QWidget* context, AppSession& session);

    QPlainTextEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    void save();

private:
    AppSession& m_session;
    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
};
