#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A bad argument or input of a command; the message names the problem.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& message) : std::runtime_error(message.toStdString()) {}

    // Runs a command; a CliError or a bad entry line becomes one line on standard error,
    // "pelmora-cli COMMAND: message", and status 1; a CliUsageError that line, the command's
    // usage and status 2.
    static int guard(const char* command, const std::function<int()>& body);
};

// A bad argument: status 2, with the usage.
class CliUsageError : public CliError {
public:
    using CliError::CliError;
};
