#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Writes `bytes` as the whole content of `path`: into a temporary file beside it, renamed over
// the old file only when every byte was written. Returns why it failed (the system's text), or
// an empty text when the file was written. A failure leaves the old file as it was.
QString writeWholeFile(const QString& path, const QByteArray& bytes);

// A file's path and its whole content.
using WholeFile = std::pair<QString, QByteArray>;

// Files that belong together, written as writeWholeFile writes one: every byte of every file is
// written before the first is renamed over its old file, so a failure while writing (a full disk)
// leaves every old file as it was. `failedPath` receives the file that failed.
QString writeWholeFiles(const QList<WholeFile>& files, QString* failedPath = nullptr);
