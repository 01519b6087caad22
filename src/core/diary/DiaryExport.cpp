/*
 * Carries one export from extract to disk: picks the file names, has DiaryWorkbook or DiaryCsv
 * build the contents in memory, hands them all to Workbook::saveFiles in one call and words the
 * outcome for the user. Result::ok turns true only after saveFiles returns an empty message; on an
 * earlier return, message holds the reason and paths the intended files.
 */
#include "DiaryExport.h"

#include "DiaryCsv.h"
#include "DiaryWorkbook.h"
#include "core/app/DayArithmetic.h"
#include "core/workbook/WorkbookError.h"
#include "core/workbook/WorkbookSaver.h"

#include <QDir>

namespace DiaryExport {

QString suffix(Format format) {
    return format == Format::Xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
}

QString withSuffix(const QString& path, Format format) {
    // "Diary.XLSX" stays as it is for Xlsx, while "diary.csv" becomes "diary.csv.xlsx".
    return path.endsWith(suffix(format), Qt::CaseInsensitive) ? path : path + suffix(format);
}

QStringList filePaths(const QString& path, Format format) {
    if (format == Format::Xlsx)
        return {path};
    return {path, DiaryCsv::daysPath(path)};
}

QString offeredFileName(Format format, const QDateTime& now) {
    return QStringLiteral("diary-") + DayArithmetic::fileStamp(DayArithmetic::dayNumber(now), now) +
           suffix(format);
}

Result save(const DiaryExtract& diary, Format format, const QString& path,
            const DiaryExtract::Progress& progress) {
    Result result;
    result.paths = filePaths(path, format);
    // Days of notes alone are enough to save: the CSV entries file then holds just its header
    // line.
    if (diary.rowCount() == 0) {
        result.message = QStringLiteral("Нечего сохранять!");
        return result;
    }
    QList<WholeFile> files;
    try {
        if (format == Format::Xlsx)
            files.append({result.paths.at(0), DiaryWorkbook::write(diary, progress)});
        else
            files = {{result.paths.at(0), DiaryCsv::entries(diary, progress)},
                     {result.paths.at(1), DiaryCsv::days(diary, progress)}};
    } catch (const WorkbookError& error) {
        result.message = error.message();
        return result;
    }
    result.message = Workbook::saveFiles(files);
    if (!result.message.isEmpty())
        return result;
    result.ok = true;
    QStringList shown;
    for (const QString& written : result.paths)
        shown << QDir::toNativeSeparators(QFileInfo(written).absoluteFilePath());
    // The paths are filled in last, so a "%1" within a file name is not taken for a place to fill.
    result.message = QStringLiteral("Дневник сохранён (записей: %1, дней: %2):\n%3")
                         .arg(diary.entries.size())
                         .arg(diary.days.size())
                         .arg(shown.join(u'\n'));
    return result;
}

} // namespace DiaryExport
