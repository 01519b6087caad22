#pragma once

#include "core/shopping/PrintedPage.h"

#include <QString>

class QPagedPaintDevice;

// Printing the program's pages (PrintedPages) on paper or into a PDF. Qt Gui only, no widgets:
// the command line writes its PDFs with it too. Needs a QGuiApplication (any platform,
// offscreen included) for the fonts.
namespace PrintDocument {

// Lays the page out on the device's sheets within 2 cm margins: the title and the line under it
// on the first sheet, the title in small on the others, the column heads on every sheet, rows
// never split (PageBreaks), the sheet's number at its foot. Only the sheets of the device's page
// ranges are printed, when it has any. Returns false when the device could not be painted on.
bool print(const PrintedPage& page, QPagedPaintDevice& device);

// The page as an A4 PDF; its title goes into the file's properties. Written whole or not at all
// (an older file of that name stays when writing fails). Returns why it failed, or empty.
QString writePdf(const PrintedPage& page, const QString& path);

} // namespace PrintDocument
