#pragma once

#include <QStringList>

// pelmora-cli workbook read FILE.xlsx
//   prints the reader's outputs as key=value lines, then the entries read (entry TSV).
// pelmora-cli workbook write --layout plan|list|recipe [--name TEXT --weight G --desc TEXT
//                            --per100 P F C K] OUT.xlsx
//   writes the entries of standard input (entry TSV) in that layout; the options give the recipe
//   header of the recipe layout.
int runWorkbookCommand(const QStringList& args);
