#pragma once

#include <QString>

// How a backup or a restore went, told to the user in `message`.
struct BackupResult {
    bool ok = false;
    QString message;
    QString path;           // the file written or read
    bool cancelled = false; // stopped when asked, with nothing changed
    bool diskFull = false;  // failed for want of room on the disk
};
