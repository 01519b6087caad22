#pragma once

#include "ProfileFieldDialog.h"

class QLabel;
class RuleLineEdit;

// A profile field typed as a number: age (with its age word, live), height in cm, weight in kg
// with one decimal. Each has its input rules; "Сохранить" waits for a plausible value.
class ProfileNumberDialog final : public ProfileFieldDialog {
    Q_OBJECT
public:
    enum class Field { Age, Height, Weight };

    ProfileNumberDialog(QWidget* context, AppSession& session, Field field);
    static ProfileNumberDialog* open(QWidget* context, AppSession& session, Field field);

    RuleLineEdit* field() const { return m_edit; }
    QLabel* unitLabel() const { return m_unit; }
    void save() override;

private:
    void follow(const QString& text);

    Field m_field;
    RuleLineEdit* m_edit = nullptr;
    QLabel* m_unit = nullptr;
};
