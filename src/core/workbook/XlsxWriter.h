#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One workbook with one sheet (Sheet1) being written: the program's cell styles, column widths
// A = 60 and B to F = 10, and cells of three kinds (text, integer, decimal). Rows are numbered from
// 1, columns from 0 (A). Failures throw WorkbookError.
class XlsxWriter {
public:
    enum class Style { Default, Header, Name, Text, Grid, Number, Shaded, ShadedNumber };

    XlsxWriter();
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void text(int row, int column, const QString& value, Style style = Style::Default);
    void integer(int row, int column, double wholeValue, Style style);
    void decimal(int row, int column, double value, Style style);

    // Completes the workbook and returns the bytes of the .xlsx file; call once.
    QByteArray finish();

private:
    lxw_format* format(Style style) const;
    void check(int status, int row) const;

    QTemporaryDir m_folder;
    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_formats[8] = {};
};
