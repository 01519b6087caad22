#pragma once

#include <QStringList>

// A fit that cannot be made has a status of its own, apart from failures (1) and bad arguments (2).
constexpr int fitRefusedStatus = 3;

// pelmora-cli fit --limit N: Calorie Fit of the marked entries on standard input; the fitted
// Buffer on standard output. A refused fit: fitRefusedStatus and the reason on standard error.
int runFitCommand(const QStringList& args);
