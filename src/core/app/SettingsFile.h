#pragma once

#include <QString>

// The settings the user changes in the window live in one file beside the database: a second data
// folder (another diary, a test's) has settings of its own, and moving the folder moves them too.
namespace SettingsFile {

inline constexpr char fileName[] = "settings.ini";

// The file in `dataFolder`, in QSettings' INI format.
QString path(const QString& dataFolder);

} // namespace SettingsFile
