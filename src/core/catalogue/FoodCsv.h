#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The base catalogue source data/foods.csv: UTF-8, a header line, comma-separated with
// double-quoted fields where needed; lines starting with "#" are comments.
// Columns: name, prote, fat, carb, calo (per 100 g), source, then optional further columns.
struct FoodCsvRow {
    int line = 0;
    QString name;
    double prote = 0;
    double fat = 0;
    double carb = 0;
    double calo = 0;
    QString source;
    QStringList extra; // columns after source, by header name order
};

struct FoodCsv {
    QStringList header;
    QList<FoodCsvRow> rows;

    // Throws std::runtime_error naming the line on a malformed file.
    static FoodCsv parse(const QByteArray& bytes);
    static FoodCsv load(const QString& path);

    // A further column of `row` (one after source) by its header name; empty when the file has
    // no such column or the row stops before it.
    QString extraValue(const FoodCsvRow& row, const QString& column) const;

    // One CSV line split into fields.
    static QStringList splitLine(const QString& line);
};
