#pragma once

#include "DiaryExtract.h"

#include <QByteArray>
#include <QString>

// The diary of a range as two CSV files with the workbook's columns (DiaryColumns): the entries,
// and the days beside them. RFC 4180: one header line, fields separated by commas, lines ended
// by CR LF, a field holding a comma, a double quote, CR or LF in double quotes with its quotes
// doubled. UTF-8 without a byte order mark: the files are for programs (a spreadsheet takes the
// workbook), and a mark would be a stray character in the first heading for every one of them.
// Dates are yyyy-mm-dd; numbers are unrounded, in their shortest exact text with "." as the
// decimal mark; a limit or body weight of 0 (none) is an empty field.
namespace DiaryCsv {

QString field(const QString& text);

QByteArray entries(const DiaryExtract& diary, const DiaryExtract::Progress& progress = {});
// `progress` counts on from the entries.
QByteArray days(const DiaryExtract& diary, const DiaryExtract::Progress& progress = {});

// The days file beside the entries file `entriesPath`: "дневник.csv" → "дневник-days.csv".
QString daysPath(const QString& entriesPath);

} // namespace DiaryCsv
