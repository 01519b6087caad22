#pragma once

#include <QString>

// Where the program keeps what lives only while it runs (its socket and lock): $XDG_RUNTIME_DIR,
// the user's own folder, which the session empties at its end. Where that is unset, not the
// user's alone, or too long for a socket's path, a folder of the program's own in /tmp serves,
// and only while it is ours: a folder (no symbolic link) owned by this user that no one else may
// enter.
namespace RuntimeFolder {

// The longest path a local socket takes (sockaddr_un::sun_path less its closing zero).
constexpr int longestSocketPath = 107;
// The longest name the program puts in the folder: the folder's path leaves room for it.
constexpr int longestName = 40;

// The folder, or an empty text with the reason in `problem`.
QString path(QString* problem = nullptr);

// Where the session gives no runtime folder, the program's own becomes that of the whole process
// (XDG_RUNTIME_DIR), Qt's included: Qt would make one of its own in /tmp and say so on standard
// error at every start. Before Qt's application object exists.
void provide();

// The program's folder `pelmora-<uid>` in `base`, made with 0700 when missing and closed to others
// again when it is ours but open; empty, with the reason, when the one there is not ours.
QString privateFolder(const QString& base, QString* problem = nullptr);

} // namespace RuntimeFolder
