#pragma once

#include "EntryDialog.h"

class RuleLineEdit;

// The Quick Add Dialog: a food chosen in the product search, with its portion weight (three
// digits, 100 to start) and meal time to choose, and the values of the portion and of 100 g.
// "Сохранить" is enabled while the weight is not empty.
class QuickAddDialog final : public EntryDialog {
    Q_OBJECT
public:
    QuickAddDialog(QWidget* context, AppSession& session, const EntryRoute& route, const Eat& entry);
    static QuickAddDialog* open(QWidget* context, AppSession& session, const EntryRoute& route,
                                const Eat& entry);

    RuleLineEdit* weightField() const { return m_weight; }
    QComboBox* mealTimeField() const { return m_mealTime; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void weightEdited(const QString& text);
    void rebuildValues();

    RuleLineEdit* m_weight = nullptr;
    QWidget* m_weightBox = nullptr;
    QComboBox* m_mealTime = nullptr;
    QWidget* m_values = nullptr;
};
