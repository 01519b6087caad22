#pragma once

#include <QString>

// Whether automatic copies are made and where, as the user set it, kept in the program's settings
// file beside the database (SettingsFile). Unset, they are on, in "backups" beside the database.
struct AutoBackupSettings {
    bool enabled = true;
    QString folder; // the one chosen; empty: defaultFolder

    static QString defaultFolder(const QString& dataFolder);
    // The folder the copies go to.
    QString folderIn(const QString& dataFolder) const;

    static AutoBackupSettings read(const QString& dataFolder);
    // False when the settings file cannot be written.
    bool write(const QString& dataFolder) const;
};
