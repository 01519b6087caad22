#pragma once

#include <QString>

#include <utility>

// What the save behind the Name Dialog's "Сохранить" answers: the name is kept and the dialog
// closes; the name is refused and the refusal shows in the message line; or the dialog stays open
// with that line empty, because a failure was told elsewhere or the save goes on in a dialog of its
// own and ends with NameDialog::finish().
class NameSaveOutcome final {
public:
    enum class Kind { Done, Refused, StayOpen };

    static NameSaveOutcome done() { return {Kind::Done, QString()}; }
    static NameSaveOutcome refused(QString message) { return {Kind::Refused, std::move(message)}; }
    static NameSaveOutcome stayOpen() { return {Kind::StayOpen, QString()}; }
    // The answer of an operation that tells a refusal as its text and success as none.
    static NameSaveOutcome refusedUnlessEmpty(QString refusal) {
        return refusal.isEmpty() ? done() : refused(std::move(refusal));
    }

    Kind kind() const { return m_kind; }
    // The refusal; empty for the other outcomes.
    const QString& message() const { return m_message; }

    bool operator==(const NameSaveOutcome&) const = default;

private:
    NameSaveOutcome(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
};
