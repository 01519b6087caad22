#pragma once

#include <QString>

#include <stdexcept>

// The user's database file cannot be created or opened. `message` is the text for the user:
// it names the file and what is wrong with it.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
