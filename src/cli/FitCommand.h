#pragma once

#include <QStringList>

// pelmora-cli fit --limit N: Calorie Fit of the marked entries on standard input; the fitted
// Buffer on standard output. A refused fit: status 2 and the reason on standard error.
int runFitCommand(const QStringList& args);
