#pragma once

#include <QStringList>

// pelmora-cli day: one day of the diary (entries, weight and note, totals), or its workbook.
int runDayCommand(const QStringList& args);
