#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

struct XlsxWriterLibrary;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One workbook with one sheet (Sheet1) being written: the program's cell styles, column widths
// A = 60 and B to F = 10, and cells of three kinds (text, integer, decimal), each cell written once.
// Rows are numbered from 1, columns from 0 (A). Numbers read back as the same doubles. Failures
// throw WorkbookError.
class XlsxWriter {
public:
    // WholeGrams is Grid with the number format "0": a weight stored with its decimals, shown in
    // whole grams.
    enum class Style { Default, Header, Name, Text, Grid, Number, Shaded, ShadedNumber, WholeGrams };
    static constexpr int styleCount = 9;

    XlsxWriter();
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void text(int row, int column, const QString& value, Style style = Style::Default);
    void integer(int row, int column, double wholeValue, Style style);
    void decimal(int row, int column, double value, Style style);

    // Completes the workbook and returns the bytes of the .xlsx file; call once.
    QByteArray finish();

    // Removes the temporary folders of writers that were killed before they ended (older than an
    // hour: a writer needs seconds) from `tempPath`, by default the system's temporary folder.
    static void removeStaleFolders(const QString& tempPath = QString());

private:
    lxw_format* format(Style style) const;
    void check(int status, int row) const;
    void writeExactNumbers(const QString& patchedPath) const;
    void mendNumbers(QByteArray& sheetXml) const;

    const XlsxWriterLibrary& m_library;
    QTemporaryDir m_folder;
    // Cells whose number the library's 16 digits would not give back exactly, with the shortest
    // text that does.
    struct ExactNumber {
        int row;
        int column;
        QByteArray text;
    };
    QList<ExactNumber> m_exactNumbers;
    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_formats[styleCount] = {};
};
