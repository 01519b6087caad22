#pragma once

#include "core/app/InputChain.h"

#include <QPlainTextEdit>

// A text field of a few lines that runs its input rules on every edit, typed or pasted: the text
// the rules keep is what the field shows. Enter inserts a line break; Tab moves the focus. The
// field is `minimumLines` high and grows with its text up to `maximumLines`, then scrolls.
class RuleTextEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    RuleTextEdit(InputChain rules, int minimumLines, int maximumLines, QWidget* parent = nullptr);

    // Replaces the text without running the rules (the starting value of a dialog).
    void setInitialText(const QString& text);
    QString text() const { return toPlainText(); }

Q_SIGNALS:
    // The text after the rules, on every edit that changed it.
    void ruledTextChanged(const QString& text);

private:
    void onChanged();
    void fitHeight();

    InputChain m_rules;
    QString m_previous;
    int m_minimumLines;
    int m_maximumLines;
    bool m_applying = false;
};
