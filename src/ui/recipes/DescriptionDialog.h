#pragma once

#include "ui/kit/ModalOverlay.h"

#include <functional>

class QPlainTextEdit;
class QPushButton;

// "Приготовление / Описание": the free text of a recipe, line breaks kept. "Сохранить" hands the
// new text to the save; the close button discards the edit.
class DescriptionDialog final : public ModalOverlay {
    Q_OBJECT
public:
    // Keeps the new text in the recipe's header. A throw is told in a message and the dialog
    // stays open.
    using Save = std::function<void(const QString& description)>;

    // `description`: the recipe's text now.
    DescriptionDialog(QWidget* context, const QString& description, Save onSave);
    static DescriptionDialog* open(QWidget* context, const QString& description, Save onSave);

    QPlainTextEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_saveButton; }
    void save();

private:
    Save m_save;
    QPlainTextEdit* m_field = nullptr;
    QPushButton* m_saveButton = nullptr;
};
