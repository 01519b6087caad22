#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The automatic copies in their folder, known by their names alone:
// "pelmora-auto-" + yyyyMMdd-HHmmss (local time) + "-" + the computer's name + ".db". The name of
// the computer keeps apart the copies of two computers that share the folder through a sync
// program: each thins and makes room among its own, and both list them all.
namespace AutoBackupCopies {

struct Copy {
    QString path;
    QDateTime made;
    QString computer;
    bool own = false; // made on this computer
};

// This computer's host name with what a file name must not hold replaced; never empty.
QString thisComputer();

QString fileName(const QDateTime& made, const QString& computer = thisComputer());
// The copy a file name names, or nothing for any other file.
std::optional<Copy> parse(const QString& path);

// The copies in `folder`, newest first. Nothing when it does not exist.
QList<Copy> list(const QString& folder);

} // namespace AutoBackupCopies
