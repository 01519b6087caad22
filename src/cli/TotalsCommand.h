#pragma once

#include "core/store/Eat.h"

#include <QList>
#include <QString>
#include <QStringList>

// pelmora-cli totals: the sums of the entries on standard input as key=value lines.
int runTotalsCommand(const QStringList& args);

// Those lines for a list of entries: count, weight, protein, fat, carb, kcal, balance, slotN.
QString totalsText(const QList<Eat>& entries);
