#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The commands of pelmora-cli. Each reads its arguments (and standard input where it takes
// entries), prints its result on standard output and returns the exit status; a bad argument
// gives one line on standard error, the command's usage and status 2; a failure (bad input, a file
// that cannot be read or written) one line and status 1; fit's "cannot fit" its own status 2.
// Every text the program prints for a person is Russian.
namespace CliCommands {

using Command = std::function<int(const QStringList& args)>;

struct Entry {
    const char* name;
    const char* forms;   // its usage after "pelmora-cli ", one form a line
    const char* summary; // what it does, for its --help
    Command run;
};

// Every command, in the order the usage lists them.
const QList<Entry>& all();
// The program's usage: every form of every command.
QString usage();
// "Использование: pelmora-cli FORM", one line for each form of the command `name`.
QString commandUsage(const char* name);
// Its usage and what it does.
QString commandHelp(const char* name);
QString version();
// Runs the command `name`; `COMMAND --help` prints its help instead.
int run(const QString& name, const QStringList& args);

} // namespace CliCommands
