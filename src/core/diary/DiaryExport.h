#pragma once

#include "DiaryExtract.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Saving the diary of a range: as a workbook (DiaryWorkbook), or as two CSV files (DiaryCsv),
// the entries under the chosen name and the days beside them.
namespace DiaryExport {

enum class Format { Xlsx, Csv };

// ".xlsx" or ".csv".
QString suffix(Format format);
// `path`, with the format's suffix added unless it ends with it (in any letter case).
QString withSuffix(const QString& path, Format format);
// The files an export to `path` writes: the workbook; or the entries at `path` and the days
// beside it.
QStringList filePaths(const QString& path, Format format);
// The name an export made now is offered: "diary-" and the date and time (yyMMdd-HHmmss).
QString offeredFileName(Format format, const QDateTime& now = QDateTime::currentDateTime());

struct Result {
    bool ok = false;
    QString message; // for the user: where the diary went, or what went wrong
    QStringList paths;
};

// Writes every file of the export before any replaces an older one; a failure leaves no file
// half-written and every older one as it was. A range with no entries and no days is not
// written ("Нечего сохранять!").
Result save(const DiaryExtract& diary, Format format, const QString& path,
            const DiaryExtract::Progress& progress = {});

} // namespace DiaryExport
