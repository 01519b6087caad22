#pragma once

#include <QString>

#include <exception>

// Telling a full disk from other failures of a copy, in the words the user reads.
namespace DiskSpace {

// Whether `error` (SQLite's, or a failed copy of pages) says the disk is full; or, for a failure
// with no code, whether `folder` has less than `needed` bytes free.
bool isFull(const std::exception& error);
bool lacks(const QString& folder, qint64 needed);
// The bytes free to this user on the disk `folder` is on; -1 when that cannot be told.
qint64 freeBytes(const QString& folder);

} // namespace DiskSpace
