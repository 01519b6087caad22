#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The commands of pelmora-cli. Each reads its arguments (and standard input where it takes
// entries), prints its result on standard output and returns the exit status: 0 done, 1 failed
// (a bad input line, a file or database that fails: the reason on standard error), 2 a bad
// argument (the problem and the usage on standard error); fit has a status of its own for a fit
// that cannot be made.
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
// The usage line of one command.
QString usage(const QString& command);
int run(const QString& name, const QStringList& args);

} // namespace CliCommands
