#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The commands of pelmora-cli. Each reads its arguments (and standard input where it takes
// entries), prints its result on standard output and returns the exit status; a bad argument
// or input line gives one line on standard error and a non-zero status.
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
int run(const QString& name, const QStringList& args);

} // namespace CliCommands
