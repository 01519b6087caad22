#pragma once

#include <QString>
#include <QStringList>

// A restore works in a folder of its own beside the database, ".restore-" and six letters or
// digits: the new database made from the chosen file (earlier versions copied that file there
// too) and, until the new one is in place, the kept copy of the current database. A restore
// that ends, well or not, removes the folder; one killed midway leaves it behind, about twice the
// size of the database. The next start cleans up after it.
namespace RestoreLeftovers {

// QTemporaryDir's template of the work folder.
QString workFolderTemplate();

// The files of the work folder (Qt's own copies pass through "qt_temp.XXXXXX" beside them).
inline constexpr char backupCopyName[] = "backup.db";
inline constexpr char freshName[] = "restored.db";
// The kept copy while it is written; once whole it is renamed to its dated name.
inline constexpr char keptPartName[] = "kept-part.db";

struct Cleaned {
    int folders = 0;        // work folders removed
    QStringList keptCopies; // kept copies moved beside the database, by file name
};

// Removes the work folders interrupted restores left in `folder` beside `databasePath`. A whole
// kept copy in one is the way back when the restore had already put its database in place, that
// is when the copy's rows differ from the database's (or cannot be compared): it is then moved
// beside the database under its dated name, as the restore would have. Only what a restore
// makes is removed: a work folder that holds anything else stays with that. Never to be run
// while a restore of the folder may run: the window runs it at its start, as the one program on
// its data folder.
Cleaned clean(const QString& folder, const QString& databasePath);

} // namespace RestoreLeftovers
