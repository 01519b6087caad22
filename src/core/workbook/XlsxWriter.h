#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct XlsxWriterLibrary;
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// One workbook being written, with the program's cell styles and cells of four kinds (text,
// integer, decimal, date), each cell written once. By default it has one sheet (Sheet1) with the
// layouts' column widths A = 60 and B to F = 10; a workbook of named sheets sets its own widths.
// Rows are numbered from 1, columns from 0 (A). Numbers read back as the same doubles. Failures
// throw WorkbookError.
class XlsxWriter {
public:
    // WholeGrams is Grid with the number format "0": a weight stored with its decimals, shown in
    // whole grams (and any other whole figure, a limit).
    enum class Style {
        Default,
        Header,
        Name,
        Text,
        Grid,
        Number, // "0.00"
        Shaded,
        ShadedNumber,
        WholeGrams,
        Date,       // "dd.mm.yyyy"
        OneDecimal, // "0.0"
    };
    static constexpr int styleCount = static_cast<int>(Style::OneDecimal) + 1;

    XlsxWriter();
    // The sheets `sheetNames`, in this order, with the library's column widths. Cells go to the
    // first sheet until another is selected.
    explicit XlsxWriter(const QStringList& sheetNames);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    // The sheet the following cells, widths and panes go to (0: the first).
    void selectSheet(int index);
    // Columns `first` to `last` of the selected sheet, `width` characters wide.
    void setColumnWidths(int first, int last, double width);
    // The top `rows` rows of the selected sheet stay in view while it scrolls.
    void freezeRows(int rows);

    void text(int row, int column, const QString& value, Style style = Style::Default);
    void integer(int row, int column, double wholeValue, Style style);
    void decimal(int row, int column, double value, Style style);
    // A real date: the spreadsheet's day number, shown as `style`'s date.
    void date(int row, int column, QDate value, Style style = Style::Date);

    // Completes the workbook and returns the bytes of the .xlsx file; call once.
    QByteArray finish();

    // Removes the temporary folders of writers that were killed before they ended (older than an
    // hour: a writer needs seconds) from `tempPath`, by default the system's temporary folder.
    static void removeStaleFolders(const QString& tempPath = QString());

private:
    void addSheet(const QString& name);
    lxw_format* format(Style style) const;
    void check(int status, int row) const;
    // Why closing the workbook failed, in words.
    QString closingProblem(int status, int systemError) const;
    void writeExactNumbers(const QString& patchedPath) const;
    void mendNumbers(QByteArray& sheetXml, int sheet) const;

    const XlsxWriterLibrary& m_library;
    QTemporaryDir m_folder;
    // Cells whose number the library's 16 digits would not give back exactly, with the shortest
    // text that does.
    struct ExactNumber {
        int sheet;
        int row;
        int column;
        QByteArray text;
    };
    QList<ExactNumber> m_exactNumbers;
    QString m_path;
    lxw_workbook* m_workbook = nullptr;
    QList<lxw_worksheet*> m_sheets;
    int m_sheetIndex = 0;
    lxw_worksheet* m_sheet = nullptr;
    lxw_format* m_formats[styleCount] = {};
};
