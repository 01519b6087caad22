/*
 * Turns the failures of a command into text on standard error and an exit status. Commands run
 * their work through guard, which leads to refuse for usage errors and to tell for the rest;
 * refuse itself starts with tell, so both kinds share one line format.
 */
#include "CliError.h"

#include "CliCommands.h"
#include "EntryTsv.h"
#include "core/files/SystemErrorText.h"

#include <QStringList>

int CliError::guard(const char* command, const std::function<int()>& body) {
    try {
        // The usage error is caught before its base class CliError, which would otherwise take it
        // and give status 1. Exceptions of types not listed pass through to the caller.
        return body();
    } catch (const CliUsageError& error) {
        return refuse(command, QString::fromUtf8(error.what()));
    } catch (const CliError& error) {
        tell(command, QString::fromUtf8(error.what()));
    } catch (const EntryTsv::Error& error) {
        tell(command, QString::fromUtf8(error.what()));
    }
    return 1;
}

void CliError::tell(const char* command, const QString& message) {
    // Empty lines are dropped: "a\n\n b" becomes "a: b".
    QStringList lines = SystemErrorText::inWords(message).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                .arg(QString::fromLatin1(command), lines.join(QStringLiteral(": "))));
}

int CliError::refuse(const char* command, const QString& message) {
    tell(command, message);
    EntryTsv::write(stderr, CliCommands::commandUsage(command));
    return 2;
}
