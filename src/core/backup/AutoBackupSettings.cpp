#include "AutoBackupSettings.h"

#include "core/app/SettingsFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString enabledKey = QStringLiteral("backups/automatic");
const QString folderKey = QStringLiteral("backups/folder");

} // namespace

QString AutoBackupSettings::defaultFolder(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QStringLiteral("backups"));
}

QString AutoBackupSettings::folderIn(const QString& dataFolder) const {
    return folder.isEmpty() ? defaultFolder(dataFolder) : folder;
}

AutoBackupSettings AutoBackupSettings::read(const QString& dataFolder) {
    const QSettings file(SettingsFile::path(dataFolder), QSettings::IniFormat);
    AutoBackupSettings settings;
    settings.enabled = file.value(enabledKey, true).toBool();
    settings.folder = file.value(folderKey).toString();
    // A folder given as a relative path would follow the working directory.
    if (!settings.folder.isEmpty() && QFileInfo(settings.folder).isRelative())
        settings.folder.clear();
    return settings;
}

bool AutoBackupSettings::write(const QString& dataFolder) const {
    QSettings file(SettingsFile::path(dataFolder), QSettings::IniFormat);
    file.setValue(enabledKey, enabled);
    // The default folder is kept as none, so that it follows the data folder when that moves.
    const bool chosen = !folder.isEmpty() && QDir(folder) != QDir(defaultFolder(dataFolder));
    if (chosen)
        file.setValue(folderKey, QDir::cleanPath(folder));
    else
        file.remove(folderKey);
    file.sync();
    return file.status() == QSettings::NoError;
}
