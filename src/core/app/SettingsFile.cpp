/*
 * Places the settings file's fixed name inside a data folder.
 */
#include "SettingsFile.h"

#include <QDir>

namespace SettingsFile {

QString path(const QString& dataFolder) {
    return QDir(dataFolder).filePath(QString::fromLatin1(fileName));
}

} // namespace SettingsFile
