/*
 * Converts between tab-separated lines and Eat entries, and carries UTF-8 text over the standard
 * streams. parse splits the input into lines and fields and hands each line to parseFields, which
 * checks the fields and reads numbers through readNumber. The first bad line ends the parsing with
 * an Error that names it, so a caller gets all entries or none. format writes the same field order
 * back.
 */
#include "EntryTsv.h"

#include "core/app/NameCap.h"
#include "core/app/Numbers.h"

#include <QFile>

#include <charconv>
#include <cmath>

namespace EntryTsv {

namespace {

// Never returns, so callers can use the checked value right after the call without an else branch.
[[noreturn]] void fail(int line, const QString& what) {
    throw Error(QStringLiteral("строка %1: %2").arg(line).arg(what).toStdString());
}

double number(const QString& text, int line, const char* field) {
    const std::optional<double> value = readNumber(text);
    if (!value)
        fail(line, QStringLiteral("%1 — не число: «%2»").arg(QString::fromUtf8(field), text));
    return *value;
}

} // namespace

std::optional<double> readNumber(const QString& text) {
    if (const std::optional<double> plain = Numbers::read(text))
        return plain;
    // What format() prints for very large or small numbers: "1e+15", "2.5e-07".
    const QByteArray latin = text.trimmed().toLatin1();
    const char* begin = latin.constData();
    const char* end = begin + latin.size();
    // from_chars does not accept a leading plus, so it is skipped by hand.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0;
    // The scientific format demands an exponent and ignores the locale. "2.5e-07" is read, while
    // "1e400" is out of range and gives an error.
    const auto [last, error] = std::from_chars(begin, end, value, std::chars_format::scientific);
    // An empty text or a lone "+" leaves nothing to read, and last != end refuses trailing
    // characters as in "1e5x". The finite check refuses "inf" and "nan", which from_chars can
    // read.
    if (begin == end || error != std::errc() || last != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

Eat parseFields(const QStringList& fields, int line) {
    if (fields.size() != 7)
        fail(line, QStringLiteral("нужно 7 полей через табуляцию (приём пищи, вес, имя, белки, жиры, "
                                  "углеводы, ккал), а их %1")
                       .arg(fields.size()));
    Eat entry;
    const std::optional<long long> clock = Numbers::readInteger(fields.at(0));
    // Only the meal has a range here; the weight and the nutrients just have to be numbers.
    if (!clock || *clock < 0 || *clock > 4)
        fail(line, QStringLiteral("приём пищи — число от 0 до 4, а не «%1»").arg(fields.at(0)));
    entry.clock = *clock;
    entry.weight = number(fields.at(1), line, "вес");
    if (NameCap::tooLong(fields.at(2)))
        fail(line, QStringLiteral("имя длиннее %1 знаков").arg(NameCap::longest));
    entry.name = fields.at(2);
    entry.prote = number(fields.at(3), line, "белки");
    entry.fat = number(fields.at(4), line, "жиры");
    entry.carb = number(fields.at(5), line, "углеводы");
    entry.calo = number(fields.at(6), line, "ккал");
    return entry;
}

QList<Eat> parse(const QString& input, int leading, QList<QStringList>* leadingFields) {
    QList<Eat> entries;
    const QStringList lines = input.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Lines ending in "\r\n" would otherwise carry the "\r" into the last number field.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.split(u'\t');
        const int lineNumber = static_cast<int>(i + 1);
        if (fields.size() < leading)
            fail(lineNumber, QStringLiteral("нужно %1 полей через табуляцию, а их %2")
                                 .arg(leading + 7)
                                 .arg(fields.size()));
        // One element for each entry, in the same order, so with a list that starts empty, index n
        // in both belongs to the same line.
        if (leadingFields)
            leadingFields->append(fields.mid(0, leading));
        entries.append(parseFields(fields.mid(leading), lineNumber));
    }
    return entries;
}

// Nothing is escaped: a tab or line break in the name would break the row, so callers must replace
// them first, as the day command does.
QString format(const Eat& entry) {
    return QStringList{
        QString::number(entry.clock),   Numbers::shortest(entry.weight), entry.name,
        Numbers::shortest(entry.prote), Numbers::shortest(entry.fat),    Numbers::shortest(entry.carb),
        Numbers::shortest(entry.calo)}
        .join(u'\t');
}

QString readStandardInput() {
    QFile in;
    // A failed open looks the same as empty input.
    if (!in.open(stdin, QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(in.readAll());
}

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // Writes by byte count and adds no line break, so callers end their own lines.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

} // namespace EntryTsv
