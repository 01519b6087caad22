#pragma once

#include "core/store/Eat.h"
#include "ui/kit/ModalOverlay.h"

#include <functional>

class QPushButton;
class RuleLineEdit;

// Changes one value of an entry (value indexes of ValueEdit): "Изменить" hands the entry with the
// field's text applied to `applied` and closes; the close button changes nothing. The dialog
// closes with its opener.
class ValueDialog final : public ModalOverlay {
    Q_OBJECT
public:
    using Applied = std::function<void(const Eat& changed)>;

    ValueDialog(QWidget* context, const Eat& entry, int valueIndex, QObject* opener, Applied applied);
    static ValueDialog* open(QWidget* context, const Eat& entry, int valueIndex, QObject* opener,
                             Applied applied);

    RuleLineEdit* field() const { return m_field; }
    QPushButton* applyButton() const { return m_apply; }
    void apply();

private:
    Eat m_entry;
    Applied m_applied;
    int m_index;
    RuleLineEdit* m_field = nullptr;
    QPushButton* m_apply = nullptr;
};
