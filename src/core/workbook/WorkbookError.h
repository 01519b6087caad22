#pragma once

#include <QString>

#include <stdexcept>

// A workbook cannot be read or written. `message` is the text for the user (Russian): it names
// the file and what is wrong with it.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};
