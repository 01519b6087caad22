#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A printed page of the program as it is meant, before it is laid out on paper: a title, a line
// under it and a table of rows. The printing (PrintDocument) lays the rows out on as many sheets
// as they take: it repeats the column heads on every sheet, never splits a row, keeps a heading
// with the row after it and a total with the row before it.
struct PrintedPage {
    struct Column {
        QString head;
        double share = 0;   // of the line's width; 0: what the other columns leave
        bool right = false; // aligned to the right (amounts)
        bool boxes = false; // the boxes to tick, drawn larger
    };

    enum class Kind {
        Entry,   // a cell for every column
        Heading, // one text across the line, e.g. a meal slot
        Total,   // a cell for every column, in bold
    };

    struct Row {
        Kind kind = Kind::Entry;
        QStringList cells;
    };

    QString title;
    QString subtitle;
    QList<Column> columns;
    QList<Row> rows;
    QString emptyText; // stands for the table when there are no rows

    // All the texts of the page in reading order, for searching and comparing.
    QString plainText() const {
        QStringList lines = {title, subtitle};
        if (rows.isEmpty())
            lines << emptyText;
        for (const Row& row : rows)
            lines << row.cells.join(u'\t');
        return lines.join(u'\n');
    }
};
