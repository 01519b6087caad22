#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The commands of pelmora-cli. Each reads its arguments (and standard input where it takes
// entries), prints its result on standard output and returns the exit status; a bad argument
// gives one line on standard error, the usage and status 2; a failure (bad input, a file that
// cannot be read or written) one line and status 1; fit's "cannot fit" its own status 2.
namespace CliCommands {

using Command = std::function<int(const QStringList& args)>;

struct Entry {
    const char* name;
    const char* synopsis;
    Command run;
};

// Every command, in the order the usage lists them.
const QList<Entry>& all();
QString usage();
// The synopsis of the command `name`.
QString synopsis(const char* name);
int run(const QString& name, const QStringList& args);

} // namespace CliCommands
