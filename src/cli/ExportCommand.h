#pragma once

#include <QStringList>

// pelmora-cli export: the diary of a range of days as a workbook, or as CSV files of its entries
// and its days.
int runExportCommand(const QStringList& args);
