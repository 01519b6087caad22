#pragma once

#include "ui/kit/ModalOverlay.h"

class AppSession;
class QPushButton;
class RuleLineEdit;

// "Укажите ваш вес на <day>": the body weight of the shown day, up to 250 kg with one decimal.
// "Сохранить" stores it in the day's notes; the close button discards the edit.
class WeightDialog final : public ModalOverlay {
    Q_OBJECT
public:
    WeightDialog(QWidget* context, AppSession& session);
    static WeightDialog* open(QWidget* context, AppSession& session);

    RuleLineEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    void save();

private:
    AppSession& m_session;
    RuleLineEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
};
