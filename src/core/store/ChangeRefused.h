#pragma once

#include <QString>

#include <stdexcept>

// A change the data can no longer take, for a reason the user can act on (what it was made for
// is gone). `message` is the text for the user.
class ChangeRefused : public std::runtime_error {
public:
    explicit ChangeRefused(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
