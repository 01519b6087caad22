#pragma once

#include "ui/kit/ModalOverlay.h"

#include <cstdint>
#include <functional>

class QPushButton;
class RuleLineEdit;

// "Вес готового продукта": the cooked weight of a recipe, whole grams, at most 4 digits.
// "Сохранить" takes only a weight above 5 g and hands it to the save. The close button discards
// the edit.
class CookedWeightDialog final : public ModalOverlay {
    Q_OBJECT
public:
    static constexpr int minimumWeight = 6;

    // Keeps the new weight (the recipe's header with values recomputed for it). A throw is told
    // in a message and the dialog stays open.
    using Save = std::function<void(double weight)>;

    // `weight`: the recipe's cooked weight now.
    CookedWeightDialog(QWidget* context, double weight, Save onSave);
    static CookedWeightDialog* open(QWidget* context, double weight, Save onSave);

    RuleLineEdit* field() const { return m_field; }
    QPushButton* saveButton() const { return m_saveButton; }
    // The whole number in the field; 0 when it is empty.
    std::int64_t value() const;
    void save();

private:
    Save m_save;
    RuleLineEdit* m_field = nullptr;
    QPushButton* m_saveButton = nullptr;
};
