#pragma once

#include "ProfileFieldDialog.h"

#include <cstdint>

class QCheckBox;
class RuleLineEdit;

// "Лимит калорий": the daily limit set by hand, or, with "Задать расчетное значение." ticked, the
// one calculated from the profile (shown, not editable). Clearing the box keeps the number shown
// as the hand-set limit.
class CalorieLimitDialog final : public ProfileFieldDialog {
    Q_OBJECT
public:
    CalorieLimitDialog(QWidget* context, AppSession& session);
    static CalorieLimitDialog* open(QWidget* context, AppSession& session);

    QCheckBox* autoBox() const { return m_auto; }
    RuleLineEdit* field() const { return m_edit; }
    std::int64_t limit() const { return m_limit; }
    void save() override;

private:
    void setAuto(bool on);
    void showLimit();

    std::int64_t m_limit = 0;
    bool m_autoOn = false;
    QCheckBox* m_auto = nullptr;
    RuleLineEdit* m_edit = nullptr;
};
