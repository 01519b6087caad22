#pragma once

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// Printing the program's pages (PrintedPages) on paper or into a PDF. Qt Gui only, no widgets:
// the command line writes its PDFs with it too. Needs a QGuiApplication (any platform,
// offscreen included) for the fonts.
namespace PrintDocument {

// The page as a text document with the printing font.
std::unique_ptr<QTextDocument> make(const QString& html);

// Lays the document out on the device's pages with 2 cm margins and numbers the pages.
void print(QTextDocument& document, QPagedPaintDevice& device);

// The page as an A4 PDF; `title` goes into the file's properties. Written whole or not at all
// (an older file of that name stays when writing fails). Returns why it failed, or empty.
QString writePdf(const QString& html, const QString& title, const QString& path);

} // namespace PrintDocument
