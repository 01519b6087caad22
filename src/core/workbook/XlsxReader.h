#pragma once

#include "XlsxSheet.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

// Reads the first worksheet of an .xlsx file: the workbook's first sheet in workbook order, found
// through the package relationships (relative or absolute targets), with shared strings (plain
// and rich text), inline strings, numbers, booleans, formula results and error cells.
// Anything it cannot read throws WorkbookError with a message for the user naming `fileName`.
namespace XlsxReader {

// The most rows with values a sheet may have, and with them the most cells with values and
// shared strings: together they keep the memory of any file within the part size cap to a few
// hundred megabytes. The rows take the most entries the program writes (Workbook::entryCap) with
// the headers and totals around them.
constexpr int rowCap = 100100;
constexpr qsizetype cellCap = 2000000;
constexpr qsizetype sharedStringCap = 1000000;
// Excel's own limits; a cell reference beyond them means a damaged file.
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

XlsxSheet readFirstSheet(const QByteArray& bytes, const QString& fileName);
// The same from a file open for reading, which is read as needed, never held whole.
XlsxSheet readFirstSheet(QIODevice& device, const QString& fileName);

// The single parts, for the reader itself and for tests of odd files. Each part is read by a
// fast reader first and, when that leaves it, by the full QXmlStreamReader parser.
QStringList parseSharedStrings(const QByteArray& xml, const QString& fileName,
                               const QString& partName = QStringLiteral("xl/sharedStrings.xml"));
XlsxSheet parseSheet(const QByteArray& xml, const QStringList& sharedStrings, const QString& fileName,
                     const QString& partName = QStringLiteral("xl/worksheets/sheet1.xml"));

// The two parsers behind those, for tests and fuzzing: the fast one gives nothing for any input it
// does not fully handle or finds faulty; where it gives a result, the full one gives the same.
std::optional<QStringList> parseSharedStringsFast(const QByteArray& xml);
QStringList parseSharedStringsFully(const QByteArray& xml, const QString& fileName, const QString& partName);
std::optional<XlsxSheet> parseSheetFast(const QByteArray& xml, const QStringList& sharedStrings);
XlsxSheet parseSheetFully(const QByteArray& xml, const QStringList& sharedStrings, const QString& fileName,
                          const QString& partName);

} // namespace XlsxReader
