#pragma once

#include <QStringList>

// pelmora-cli shopping: the shopping list of a range of days as TSV (name, grams, days), or its
// printed page as a PDF.
int runShoppingCommand(const QStringList& args);

// Whether the arguments ask for a PDF: the command then needs Qt's fonts (a QGuiApplication).
bool shoppingWritesPdf(const QString& command, const QStringList& args);
