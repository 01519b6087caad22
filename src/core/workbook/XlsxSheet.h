#pragma once

#include <QList>
#include <QString>

// One cell of a decoded sheet that holds a value.
struct XlsxCell {
    enum class Kind { Text, Number, Boolean, Error };

    int column = 0; // A = 0
    Kind kind = Kind::Text;
    double number = 0; // Number; 1 or 0 for Boolean
    QString string;    // Text and Error

    // The value as text: an integral number as its digits without a point, any other number as
    // its shortest decimal text with a point, a text as itself, a boolean as TRUE or FALSE, an
    // error as its code (#DIV/0!).
    QString text() const;
    static QString numberText(double value);

    bool operator==(const XlsxCell&) const = default;
};

// The cells of one row that hold values, in column order.
struct XlsxRow {
    int number = 0; // 1-based, as in the sheet
    QList<XlsxCell> cells;

    bool operator==(const XlsxRow&) const = default;
};

// The first sheet of a workbook. Only rows and cells that hold values are kept; the row and column
// counts come from the cells present in the sheet (also those without a value).
struct XlsxSheet {
    QList<XlsxRow> rows; // in row order
    int rowCount = 0;    // the last row number with a cell
    int columnCount = 0; // one past the last column with a cell

    // The text of a cell ("" when it holds no value); row 1-based, column 0-based.
    QString text(int row, int column) const;
    const XlsxCell* cell(int row, int column) const;

    bool operator==(const XlsxSheet&) const = default;
};
