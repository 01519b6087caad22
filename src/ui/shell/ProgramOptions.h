#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The window program's own options, read before Qt's application object exists: --help and
// --version need no display and open no database. The options every Qt program takes (-platform
// NAME, -style NAME, ...) are left to Qt; anything else is refused.
namespace ProgramOptions {

struct Outcome {
    int status = 0;
    QString out; // for standard output
    QString err; // for standard error
};

// What the arguments (without the program's name) ask for: nothing when the window is to start.
std::optional<Outcome> read(const QStringList& args);

QString help();
QString version();

} // namespace ProgramOptions
