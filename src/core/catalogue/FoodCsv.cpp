/*
 * Reads the food table from CSV bytes into rows, stopping at the first malformed line with an
 * exception that carries its number. load() reads the file and passes it to parse(), which splits
 * each line with splitLine(), takes the first line that is neither blank nor a comment as the
 * header and turns the rest into rows. extraValue() later uses that header to find the optional
 * columns.
 */
#include "FoodCsv.h"

#include <QFile>

#include <stdexcept>

namespace {

[[noreturn]] void fail(int line, const QString& what) {
    throw std::runtime_error(QStringLiteral("foods.csv:%1: %2").arg(line).arg(what).toStdString());
}

double readNumber(const QString& text, int line, const QString& column) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        fail(line, QStringLiteral("%1 is not a number: \"%2\"").arg(column, text));
    return value;
}

} // namespace

QStringList FoodCsv::splitLine(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes, a doubled quote stands for one quote character; the extra step of
                // `i` passes over the second one.
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here. A line ending in a comma
    // therefore gets an empty last field.
    fields << field;
    return fields;
}

FoodCsv FoodCsv::parse(const QByteArray& bytes) {
    FoodCsv csv;
    // Lines are cut before quotes are looked at, so a quoted field cannot contain a line break.
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    int lineNumber = 0;
    for (QString line : lines) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = splitLine(line);
        if (csv.header.isEmpty()) {
            csv.header = fields;
            // Only the column count and the first name are checked; the next five columns are read
            // by position, whatever their headers say.
            if (fields.size() < 6 || fields.at(0) != u"name")
                fail(lineNumber,
                     QStringLiteral("the header must start with name,prote,fat,carb,calo,source"));
            continue;
        }
        if (fields.size() < 6)
            fail(lineNumber, QStringLiteral("expected at least 6 columns, found %1").arg(fields.size()));
        FoodCsvRow row;
        row.line = lineNumber;
        row.name = fields.at(0);
        row.prote = readNumber(fields.at(1), lineNumber, QStringLiteral("prote"));
        row.fat = readNumber(fields.at(2), lineNumber, QStringLiteral("fat"));
        row.carb = readNumber(fields.at(3), lineNumber, QStringLiteral("carb"));
        row.calo = readNumber(fields.at(4), lineNumber, QStringLiteral("calo"));
        row.source = fields.at(5);
        row.extra = fields.mid(6);
        csv.rows.append(row);
    }
    if (csv.header.isEmpty())
        fail(lineNumber, QStringLiteral("no header line"));
    return csv;
}

QString FoodCsv::extraValue(const FoodCsvRow& row, const QString& column) const {
    constexpr qsizetype fixedColumns = 6;
    // The seventh column, index 6, maps to extra[0]. An unknown column gives -1 - 6 = -7 and one
    // of the fixed six gives -6 to -1, so both return an empty text.
    const qsizetype at = header.indexOf(column) - fixedColumns;
    return at >= 0 && at < row.extra.size() ? row.extra.at(at) : QString();
}

FoodCsv FoodCsv::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("cannot read %1: %2").arg(path, file.errorString()).toStdString());
    return parse(file.readAll());
}
