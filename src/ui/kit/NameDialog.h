#pragma once

#include "ui/kit/ModalOverlay.h"
#include "ui/kit/NameSaveOutcome.h"

#include <functional>

class QLabel;
class QPushButton;
class RuleTextEdit;

// The small dialog that asks for a name (of a file, a recipe, a ration or a product) and hands
// it to its save. The field drops the characters a file name cannot hold and keeps at most 160;
// a name needs 2 characters after leading and trailing white space are removed.
class NameDialog final : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int width = 350;
    static constexpr int minimumLength = 2;

    // The work of "Сохранить", given the dialog and the trimmed name. A save that goes on in a
    // dialog of its own answers NameSaveOutcome::stayOpen() and later calls finish().
    using Save = std::function<NameSaveOutcome(NameDialog& dialog, const QString& name)>;

    NameDialog(QWidget* context, const QString& title, const QString& label, const QString& startText,
               Save save);

    // Opens the dialog over `context`, offering `offeredName`; `save` checks and keeps the name.
    static NameDialog* ask(QWidget* context, const QString& title, const QString& label,
                           const QString& offeredName, Save save);

    static QString tooShort() { return QStringLiteral("Название меньше 2 символов!\n"); }

    QString text() const { return m_text; }
    QString message() const;
    RuleTextEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_saveButton; }

    // Runs "Сохранить".
    void save();
    // Ends a save that went on elsewhere: the dialog closes.
    void finish() { close(); }
    // Shows a text in the message line.
    void setMessage(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTextChanged(const QString& text);

    Save m_save;
    QString m_text;
    RuleTextEdit* m_field = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_saveButton = nullptr;
};
