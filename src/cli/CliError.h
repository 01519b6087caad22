#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A command that cannot be done (a bad input line, a file that fails); the message names the problem.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& message) : std::runtime_error(message.toStdString()) {}

    // Runs a command. A CliError or a bad entry line becomes one line on standard error,
    // "pelmora-cli COMMAND: message", and status 1; a CliUsageError that line and the command's
    // usage, and status 2.
    static int guard(const char* command, const std::function<int()>& body);
};

// A bad argument: an unknown, repeated, missing or out-of-range option, a stray word.
class CliUsageError : public CliError {
public:
    using CliError::CliError;
};
