/*
 * Passes an edit through the rules in turn; `previous` stays the same for each, and an empty chain
 * returns the proposal unchanged.
 */
#include "InputChain.h"

QString InputChain::apply(const QString& previous, const QString& proposed) const {
    QString text = proposed;
    for (const InputRule& rule : m_rules)
        text = rule(previous, text);
    return text;
}
