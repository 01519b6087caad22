/*
 * Passes each user edit through the input rules, shows what they keep and signals only a real
 * change. m_previous holds the last accepted text, which the rules get along with the proposed
 * one.
 */
#include "RuleLineEdit.h"

#include "Theme.h"

RuleLineEdit::RuleLineEdit(InputChain rules, QWidget* parent) : QLineEdit(parent), m_rules(std::move(rules)) {
    setStyleSheet(Theme::lineEditStyle());
    connect(this, &QLineEdit::textEdited, this, &RuleLineEdit::onEdited);
}

void RuleLineEdit::setInitialText(const QString& text) {
    m_previous = text;
    setText(text);
}

void RuleLineEdit::onEdited(const QString& proposed) {
    const QString kept = m_rules.apply(m_previous, proposed);
    // Typing "a" after "12" with digits only kept: the cursor goes from 3 to 3 - (3 - 2) = 2.
    // setText() does not emit textEdited, so this slot is not entered again.
    if (kept != proposed) {
        // Keep the cursor where the user was typing, as far as the kept text allows.
        const int cursor = cursorPosition() - static_cast<int>(proposed.size() - kept.size());
        setText(kept);
        setCursorPosition(std::clamp(cursor, 0, static_cast<int>(kept.size())));
    }
    if (kept == m_previous)
        return;
    m_previous = kept;
    Q_EMIT ruledTextChanged(kept);
}
