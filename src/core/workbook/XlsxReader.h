#pragma once

#include "XlsxSheet.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace Workbook {
class ReadMonitor;
}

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
// Excel's own limits; a cell reference beyond them means a damaged file. A text longer than a
// cell can hold is kept to that length (no spreadsheet program wrote it, and a name of a hundred
// million characters would cost the reader's memory and the window minutes).
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;
constexpr qsizetype textCap = 32767;

// `monitor`, when given, hears of the progress and may stop the read (Workbook::ReadCancelled).
XlsxSheet readFirstSheet(const QByteArray& bytes, const QString& fileName,
                         Workbook::ReadMonitor* monitor = nullptr);
// The same from a file open for reading (random access), which is read as needed, never held
// whole; each part is unpacked as it is parsed.
XlsxSheet readFirstSheet(QIODevice& device, const QString& fileName,
                         Workbook::ReadMonitor* monitor = nullptr);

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
