#pragma once

#include "ui/kit/ModalOverlay.h"

class AppSession;
class QPushButton;
class RuleLineEdit;

// "Вес готового продукта": the cooked weight of the open recipe, whole grams, at most 4 digits.
// "Сохранить" takes only a weight above 5 g; it stores the header with values recomputed for the
// new weight. The close button discards the edit.
class CookedWeightDialog final : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int minimumWeight = 6;

    CookedWeightDialog(QWidget* context, AppSession& session);
    static CookedWeightDialog* open(QWidget* context, AppSession& session);

    RuleLineEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_save; }
    // The whole number in the field; 0 when it is empty.
    std::int64_t value() const;
    void save();

private:
    AppSession& m_session;
    RuleLineEdit* m_field = nullptr;
    QPushButton* m_save = nullptr;
};
