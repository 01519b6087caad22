#pragma once

#include <QByteArray>
#include <QString>

// A small file the program keeps beside its data (the Buffer, the shopping ticks): read without
// ever waiting on it and never more than a limit into memory, so that whatever stands in its place
// (a pipe, a device, a huge file) cannot stop the window; and set aside whole when it cannot be
// taken up, so that the next write starts afresh without destroying what it held.
namespace KeptFile {

struct Read {
    enum class Status {
        Missing,    // nothing there: a first run
        Read,       // `bytes` hold the whole file
        NotRegular, // a pipe, a device, a socket: not a file the program wrote
        TooLarge,   // more than the limit: not a file the program wrote
        CannotOpen, // there but not readable now (no permission, a folder): `error` says why
    };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error; // the system's text, for CannotOpen
};

// The file at `path` if it is a regular file of at most `limit` bytes. Opened without blocking
// (a pipe with no writer answers at once) and checked on the open file, so nothing swapped in
// between a look and the open is read either.
Read read(const QString& path, qint64 limit);

// Renames the file to "<name>-damaged-<date>-<time>.<suffix>" beside it, a name not yet taken.
// Returns the new path, or an empty text when it could not be renamed.
QString setAside(const QString& path);

} // namespace KeptFile
