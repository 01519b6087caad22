#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs the real pelmora-cli with `args`, `input` on its standard input and, when given, its
// application-data folder under `dataHome`.
struct CliResult {
    int status = -1; // -1: did not start, crashed or hung
    QByteArray out;
    QByteArray err;
};

CliResult runCli(const QStringList& args, const QByteArray& input = QByteArray(),
                 const QString& dataHome = QString());
