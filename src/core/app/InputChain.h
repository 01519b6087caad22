#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

// One input rule of a text field: given the text before an edit and the text the edit proposes,
// the text to go on with. Returning `previous` refuses the edit.
using InputRule = std::function<QString(const QString& previous, const QString& proposed)>;

// The rules of one field, applied in order to every edit (typing or pasting): each rule gets the
// text before the edit and what the rules before it left.
class InputChain {
public:
    InputChain() = default;
    InputChain(std::initializer_list<InputRule> rules) : m_rules(rules) {}

    // The text the field keeps.
    QString apply(const QString& previous, const QString& proposed) const;

private:
    QList<InputRule> m_rules;
};
