#pragma once

#include <QStringList>

// pelmora-cli norms: the calorie limit and the gram norms of a profile as key=value lines.
int runNormsCommand(const QStringList& args);
