#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

// A bad argument or input of a command; the message names the problem.
class CliError : public std::runtime_error {
public:
    explicit CliError(const QString& message) : std::runtime_error(message.toStdString()) {}

    // Runs a command; a CliError or a bad entry line becomes one line on standard error and
    // status 1; a CliUsageError that line, the command's usage and status 2.
    static int guard(const char* command, const std::function<int()>& body);

    // One line on standard error, "pelmora-cli COMMAND: message": the message's lines joined, the
    // system's error texts in it put in words.
    static void tell(const char* command, const QString& message);
    // A bad argument: that line and the command's usage. Returns 2.
    static int refuse(const char* command, const QString& message);
};

// A bad argument: status 2, with the usage.
class CliUsageError : public CliError {
public:
    using CliError::CliError;
};
