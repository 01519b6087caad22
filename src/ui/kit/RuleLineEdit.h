#pragma once

#include "core/app/InputChain.h"

#include <QLineEdit>

// A text field that runs its input rules on every edit: the text the rules keep is what the
// field shows, and a refused edit leaves the previous text.
class RuleLineEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit RuleLineEdit(InputChain rules, QWidget* parent = nullptr);

    // Replaces the text without running the rules (the starting value of a dialog).
    void setInitialText(const QString& text);

Q_SIGNALS:
    // The text after the rules, on every edit that changed it.
    void ruledTextChanged(const QString& text);

private:
    void onEdited(const QString& proposed);

    InputChain m_rules;
    QString m_previous;
};
