#pragma once

#include <QStringList>

// pelmora-cli backup: a copy of the user's database, made while the program may be running.
int runBackupCommand(const QStringList& args);
