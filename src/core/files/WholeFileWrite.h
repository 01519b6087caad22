#pragma once

#include <QByteArray>
#include <QString>

// Writes `bytes` as the whole content of `path`: into a temporary file beside it, renamed over
// the old file only when every byte was written. Returns why it failed (the system's text), or
// an empty text when the file was written. A failure leaves the old file as it was.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
