#pragma once

#include <QStringList>

// pelmora-cli totals: the sums of the entries on standard input as key=value lines.
int runTotalsCommand(const QStringList& args);
