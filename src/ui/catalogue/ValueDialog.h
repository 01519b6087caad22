#pragma once

#include "core/store/Eat.h"
#include "ui/app/ModalOverlay.h"

struct AppState;
class QPushButton;
class RuleLineEdit;

// Changes one value of an entry in place (value indexes of ValueEdit): "Изменить" applies the
// field's text, calls refreshValueOpener so the opener shows the new values, and closes; the
// close button changes nothing. The entry belongs to the opener; the dialog closes with it.
class ValueDialog final : public ModalOverlay {
    Q_OBJECT
public:
    ValueDialog(QWidget* context, AppState& state, Eat& entry, int valueIndex, QObject* opener);
    static ValueDialog* open(QWidget* context, AppState& state, Eat& entry, int valueIndex, QObject* opener);

    RuleLineEdit* field() const { return m_field; }
    QPushButton* applyButton() const { return m_apply; }
    void apply();

private:
    AppState& m_state;
    Eat& m_entry;
    int m_index;
    RuleLineEdit* m_field = nullptr;
    QPushButton* m_apply = nullptr;
};
