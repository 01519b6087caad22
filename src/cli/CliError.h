#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A bad argument or input of a command; the message names the problem.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& message) : std::runtime_error(message.toStdString()) {}

    // Runs a command; a CliError or a bad entry line becomes one line on standard error,
    // "pelmora-cli COMMAND: message", and status 1.
    static int guard(const char* command, const std::function<int()>& body);
};
