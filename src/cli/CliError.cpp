#include "CliError.h"

#include "EntryTsv.h"

int CliError::guard(const char* command, const std::function<int()>& body) {
    try {
        return body();
    } catch (const CliError& error) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                    .arg(QString::fromLatin1(command), QString::fromUtf8(error.what())));
    } catch (const EntryTsv::Error& error) {
        EntryTsv::write(stderr, QStringLiteral("pelmora-cli %1: %2\n")
                                    .arg(QString::fromLatin1(command), QString::fromUtf8(error.what())));
    }
    return 1;
}
