#pragma once

#include <QStringList>

// pelmora-cli search [--db PATH] [--scope 0..3] [WORD ...]: the product search of the program
// over the user's database (or the file PATH). The words are joined by spaces and split as the
// search field splits them (two at most). One line a result: source code (1 recipe, 2 own
// product, 3 base product), name, prote, fat, carb, calo, tab-separated.
int runSearchCommand(const QStringList& args);
