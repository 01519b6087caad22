#pragma once

#include "core/files/WholeFileWrite.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Saving a written workbook. The bytes go to a temporary file beside the target, which replaces
// the target only once it is complete: a failed save leaves no partial file and keeps an older
// file of that name as it was.
namespace Workbook {

struct SaveResult {
    bool ok = false;
    QString message; // for the user: "Сохранено N продуктов!" or what went wrong
    QString path;    // the file written (or meant to be)
};

// The file a workbook named `confirmedName` is saved as: a line break kept in a name becomes a
// space, as a file name holds one line.
QString workbookFileName(const QString& confirmedName);

// Saves as workbookFileName(`confirmedName`) in `folder`, by default the user's Documents folder; missing
// folders are created. `entryCount` is the number of products (ingredients) told in the message.
SaveResult saveWorkbook(const QByteArray& bytes, const QString& confirmedName, int entryCount,
                        const QString& folder = QString());
// The same for a full path.
SaveResult saveWorkbookFile(const QByteArray& bytes, const QString& filePath, int entryCount);

// Saves files that belong together (each at a full path, its folder made when missing), all
// written before any replaces an older file. Returns what went wrong, in the words every save
// of a workbook uses, or an empty text when every file was saved.
QString saveFiles(const QList<WholeFile>& files);

} // namespace Workbook
