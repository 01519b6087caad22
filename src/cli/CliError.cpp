/*
 * Turns the exceptions a command body throws into a message on standard error and an exit status.
 */
#include "CliError.h"

#include "CliCommands.h"
#include "EntryTsv.h"

int CliError::guard(const char* command, const std::function<int()>& body) {
    try {
        return body();
    } catch (const CliUsageError& error) {
        // CliUsageError derives from CliError, so its handler has to come before the CliError one,
        // which would return 1 and leave out the usage.
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                        .arg(QString::fromLatin1(command), QString::fromUtf8(error.what())) +
                                    CliCommands::usage(QString::fromLatin1(command)));
        return 2;
    } catch (const CliError& error) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                    .arg(QString::fromLatin1(command), QString::fromUtf8(error.what())));
    } catch (const EntryTsv::Error& error) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                    .arg(QString::fromLatin1(command), QString::fromUtf8(error.what())));
    }
    // Reached from the two handlers above that print a message but do not return.
    return 1;
}
